#include "platform/command_line.h"

#include <getopt.h>

#include <cstring>

namespace pal {
namespace {

// getopt_long's codes: a table row is its index plus ROW_CODE, beyond every character.
constexpr int ROW_CODE = 0x1000;
constexpr int HELP_CODE = 'h';
constexpr int VERSION_CODE = ROW_CODE - 1;
constexpr std::size_t HELP_COLUMN = 27;

std::string option_name(const char* word) {
  std::string name = word;
  if (const auto equals = name.find('='); equals != std::string::npos) name.resize(equals);
  return name;
}

// The names starting with what was typed, when that is more than one ("--fr" of
// --frames and --frontend); getopt_long tells an ambiguous abbreviation like an
// unknown option.
std::string candidates(const std::string& typed, std::span<const CommandOption> options) {
  const std::string prefix = typed.substr(2);
  std::string list;
  int found = 0;
  for (const CommandOption& o : options)
    if (std::strncmp(o.name, prefix.c_str(), prefix.size()) == 0) {
      list += (found++ ? ", --" : "--") + std::string(o.name);
    }
  return found > 1 ? list : std::string();
}

std::string option_at(int code, std::span<const CommandOption> options) {
  if (code == HELP_CODE) return "--help";
  if (code == VERSION_CODE) return "--version";
  if (code >= ROW_CODE && code - ROW_CODE < static_cast<int>(options.size()))
    return std::string("--") + options[static_cast<std::size_t>(code - ROW_CODE)].name;
  return std::string("-") + static_cast<char>(code);
}

void add_help_line(std::string& text, const std::string& left, const char* help) {
  std::string line = "  " + left;
  if (line.size() + 2 > HELP_COLUMN) {
    text += line + "\n";
    line.clear();
  }
  line.resize(HELP_COLUMN, ' ');
  for (const char* p = help; *p; ++p) {
    line += *p;
    if (*p == '\n') line += std::string(HELP_COLUMN, ' ');
  }
  text += line + "\n";
}

}  // namespace

bool parse_command_line(int argc, char** argv, std::span<const CommandOption> options,
                        ParsedCommandLine& parsed, std::string& error, Operands operands) {
  std::vector<option> table;
  for (std::size_t i = 0; i < options.size(); ++i)
    table.push_back({options[i].name, options[i].value_name ? required_argument : no_argument, nullptr,
                     ROW_CODE + static_cast<int>(i)});
  table.push_back({"help", no_argument, nullptr, HELP_CODE});
  table.push_back({"version", no_argument, nullptr, VERSION_CODE});
  table.push_back({nullptr, 0, nullptr, 0});
  // '+' stops at the first operand; '-' hands every operand over in its place (also when
  // POSIXLY_CORRECT is set); ':' tells a missing value apart from an unknown option.
  const char* short_options = operands == Operands::STOP_AT_FIRST ? "+:h" : "-:h";

  opterr = 0;
  optind = 0;  // a fresh scan, also for a second command line in the same process
  for (;;) {
    const int code = getopt_long(argc, argv, short_options, table.data(), nullptr);
    if (code == -1) break;
    const std::string typed = optind > 0 && optind <= argc ? option_name(argv[optind - 1]) : std::string();
    if (code == ':') {
      const int row = optopt - ROW_CODE;
      error = "option '" + option_at(optopt, options) + "' needs " +
              (row >= 0 && row < static_cast<int>(options.size()) ? options[static_cast<std::size_t>(row)].value_name
                                                                  : "a value");
      return false;
    }
    if (code == '?') {
      if (optopt != 0)
        error = optopt >= ROW_CODE - 1 || optopt == HELP_CODE
                    ? "option '" + option_at(optopt, options) + "' takes no value"
                    : "unknown option '" + option_at(optopt, options) + "'";
      else if (const std::string list = candidates(typed, options); !list.empty())
        error = "option '" + typed + "' is ambiguous: " + list;
      else
        error = "unknown option '" + typed + "'";
      return false;
    }
    if (code == 1) {
      parsed.operands.emplace_back(optarg);
    } else if (code == HELP_CODE) {
      parsed.help = true;
    } else if (code == VERSION_CODE) {
      parsed.version = true;
    } else {
      const CommandOption& row = options[static_cast<std::size_t>(code - ROW_CODE)];
      if (row.take && !row.take(optarg ? optarg : "", error)) return false;
    }
  }
  for (int i = optind; i < argc; ++i) parsed.operands.emplace_back(argv[i]);
  return true;
}

bool parse_command_line(const char* program, const std::vector<std::string>& args,
                        std::span<const CommandOption> options, ParsedCommandLine& parsed,
                        std::string& error, Operands operands) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  return parse_command_line(static_cast<int>(words.size()), argv.data(), options, parsed, error, operands);
}

std::string options_help(std::span<const CommandOption> options) {
  std::string text;
  for (const CommandOption& o : options)
    add_help_line(text, std::string("--") + o.name + (o.value_name ? std::string(" ") + o.value_name : ""), o.help);
  return text;
}

std::string standard_options_help() {
  std::string text;
  add_help_line(text, "--help", "show this help and exit");
  add_help_line(text, "--version", "show the version and exit");
  return text;
}

std::string command_line_error(const std::string& program, const std::string& error) {
  return program + ": " + error + "\nTry '" + program + " --help'.\n";
}

std::string version_line(const std::string& program, const std::string& version) {
  return program + " (CORVANE) " + version + "\n";
}

}  // namespace pal
