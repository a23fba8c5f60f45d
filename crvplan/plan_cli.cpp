#include "crvplan/plan_cli.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/data_files.h"
#include "crvplan/card_plans.h"
#include "crvplan/card_session.h"
#include "crvplan/formats.h"
#include "crvplan/text.h"
#include "plan/plan_files.h"
#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/install_paths.h"
#include "platform/profile.h"

#ifndef CRV_VERSION
#define CRV_VERSION "unknown"
#endif
#ifndef CRV_DATA_FROM_PROGRAM
#define CRV_DATA_FROM_PROGRAM "../share/corvane"
#endif

namespace {

constexpr const char* HELP =
    "Usage: crvplan [--dir DIR] list\n"
    "       crvplan [--dir DIR] import FILE [--name NAME] [--replace]\n"
    "       crvplan [--dir DIR] export NAME --format gpx|fms|fpl|fgfs [-o FILE]\n"
    "\n"
    "Exchanges flight plans between the memory card (its NAME.FPM plan files and the\n"
    "plan stored in CRV.MAP) and the files of planning tools: GPX 1.1 routes, X-Plane\n"
    "11/12 .fms plans (version 1100), Garmin .fpl plans (FlightPlan v1) and FlightGear\n"
    "route manager routes.\n"
    "\n"
    "  list               the card's plans with their waypoints\n"
    "  import FILE        reads FILE (its format told by its content) into NAME.FPM:\n"
    "                     each point is the database's waypoint of its ident within 1 nm,\n"
    "                     else a user waypoint (a new one is added to USER.DB); an airway\n"
    "                     leg that AWY.DB has becomes an airway stretch, else a direct leg\n"
    "  export NAME        writes the plan NAME (or CRV.MAP, the stored plan) in a format,\n"
    "                     to standard output or FILE\n"
    "\n";

constexpr const char* EXIT_HELP =
    "\n"
    "Exit status: 0 done, 1 a file that cannot be read or written or an import refused\n"
    "(nothing is written then), 2 a wrong command line.\n";

struct CommandLine {
  std::string dir;
  std::string program_dir;
  std::string name;
  std::string format;
  std::string output;
  bool replace = false;
};

int usage(std::ostream& err, const std::string& problem) {
  err << pal::command_line_error("crvplan", problem);
  return CRVPLAN_USAGE;
}

std::vector<pal::CommandOption> option_table(CommandLine& line) {
  const auto set = [](std::string& field) {
    return [&field](const std::string& value, std::string&) { return field = value, true; };
  };
  return {
      {"dir", "DIR", "the memory card (default: the installed program's card folder,\nelse the current directory)", set(line.dir)},
      {"program-dir", "DIR", "the program directory C:\\CRV\\ (default: $CRV_PROGRAM_DIR,\nelse the installed data)",
       set(line.program_dir)},
      {"name", "NAME", "import: the plan's name (1 to 8 of A-Z, 0-9, -); default:\nfrom the file's name", set(line.name)},
      {"replace", nullptr, "import: replace NAME.FPM when it is on the card",
       [&line](const std::string&, std::string&) { return line.replace = true, true; }},
      {"format", "FORMAT", "export: gpx, fms, fpl or fgfs", set(line.format)},
      {"output", "FILE", "export: write FILE instead of standard output (also -o FILE)", set(line.output)},
  };
}

std::string help_text() {
  CommandLine unused;
  return std::string(HELP) + pal::options_help(option_table(unused)) + pal::standard_options_help() + EXIT_HELP;
}

// -o FILE is --output FILE.
std::vector<std::string> with_long_output(const std::vector<std::string>& args) {
  std::vector<std::string> out;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    if (a == "--") {  // operands follow as they stand
      out.insert(out.end(), args.begin() + static_cast<long>(k), args.end());
      break;
    }
    if (a == "-o")
      out.push_back("--output");
    else if (a.rfind("-o", 0) == 0 && a.size() > 2 && a[2] != '-')
      out.push_back("--output=" + a.substr(2));
    else
      out.push_back(a);
  }
  return out;
}

// The card: --dir, else the installed program's card folder, else the current directory;
// C:\CRV\ as the programs find it.
bool enter_card(const CommandLine& line, std::string& error) {
  const std::string installed_data = pal::installed_data_dir(CRV_DATA_FROM_PROGRAM);
  const std::string program_dir = pal::choose_program_dir(line.program_dir, installed_data);
  std::error_code ec;
  pal::set_program_dir(std::filesystem::absolute(program_dir, ec).string());
  std::string card;
  if (!pal::choose_memory_card(line.dir, installed_data, card_database_files(), card, error)) return false;
  if (!card.empty() && chdir(card.c_str()) != 0) {
    error = "cannot use the card " + card + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool read_whole_file(const std::string& path, std::string& text, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "cannot read " + path + ": " + (std::filesystem::exists(path, ec) ? "not a file" : "no such file");
    return false;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > MAX_PLAN_FILE_BYTES) {
    error = path + " is " + std::to_string(size) + " bytes, more than any plan file (at most " +
            std::to_string(MAX_PLAN_FILE_BYTES) + ")";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in && !in.eof()) {
    error = "cannot read " + path;
    return false;
  }
  text = bytes.str();
  return true;
}

// The plan name a file gives: its stem in upper case, letters, digits and "-", at most 8.
std::string name_from_file(const std::string& path) {
  std::string name;
  for (const char u : upper(std::filesystem::path(path).stem().string()))
    if (((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-') && name.size() < static_cast<std::size_t>(PLAN_NAME_MAX))
      name += u;
  return name;
}

// Writes the file whole or not at all: a scratch file beside it, renamed over it.
bool write_output(const std::string& path, const std::string& text, std::string& error) {
  const std::string scratch = path + ".crvplan-new";
  {
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      error = "cannot write " + path;
      std::remove(scratch.c_str());
      return false;
    }
  }
  if (std::rename(scratch.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    std::remove(scratch.c_str());
    return false;
  }
  return true;
}

int run_list(CardSession& session, std::ostream& out, std::ostream& err) {
  const std::vector<std::string> names = card_plan_names();
  if (names.empty()) out << "no plans on the card\n";
  int status = CRVPLAN_DONE;
  for (const std::string& name : names) {
    Route route;
    std::string error;
    if (read_card_plan(session, name, route, error)) {
      out << name << std::string(name.size() < 9 ? 9 - name.size() : 1, ' ') << plan_summary(route) << "\n";
    } else if (error.find("empty plan") != std::string::npos) {
      out << name << std::string(name.size() < 9 ? 9 - name.size() : 1, ' ') << "(empty)\n";
    } else {
      err << "crvplan: " << error << "\n";
      status = CRVPLAN_FAILED;
    }
  }
  return status;
}

// The file to import, read before the card is touched.
bool read_import(const std::string& path, Route& route, const PlanFormat*& format, std::ostream& err) {
  std::string text, error;
  if (!read_whole_file(path, text, error)) return err << "crvplan: " << error << "\n", false;
  if (!read_plan_file(text, route, format, error)) return err << "crvplan: " << path << ": " << error << "\n", false;
  return true;
}

int run_import(CardSession& session, const CommandLine& line, const std::string& path, const Route& route,
               const PlanFormat& format, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::string name = line.name.empty() ? name_from_file(path) : line.name;
  ImportOutcome outcome;
  if (!import_route(session, route, name, line.replace, outcome, error))
    return err << "crvplan: " << path << ": " << error << "\n", CRVPLAN_FAILED;
  out << "crvplan: " << path << " (" << format.description << ") imported\n";
  for (const std::string& note : outcome.notes) out << "  " << note << "\n";
  return CRVPLAN_DONE;
}

int run_export(CardSession& session, const CommandLine& line, const std::string& name, std::ostream& out,
               std::ostream& err) {
  const PlanFormat* format = find_format(line.format);
  Route route;
  std::string error;
  if (!read_card_plan(session, name, route, error)) return err << "crvplan: " << error << "\n", CRVPLAN_FAILED;
  const std::string text = format->write(route);
  if (line.output.empty()) {
    out << text;
    out.flush();
    if (!out) return err << "crvplan: the output could not be written\n", CRVPLAN_FAILED;
  } else if (!write_output(line.output, text, error)) {
    return err << "crvplan: " << error << "\n", CRVPLAN_FAILED;
  }
  return CRVPLAN_DONE;
}

}  // namespace

int crvplan_main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CommandLine line;
  pal::ParsedCommandLine parsed;
  std::string error;
  if (!pal::parse_command_line("crvplan", with_long_output(args), option_table(line), parsed, error))
    return usage(err, error);
  if (parsed.help || parsed.version) {
    out << (parsed.help ? help_text() : pal::version_line("crvplan", CRV_VERSION));
    return CRVPLAN_DONE;
  }
  const std::vector<std::string>& words = parsed.operands;
  if (words.empty()) return usage(err, "a command is needed: list, import or export");
  const std::string& command = words[0];
  if (command == "list") {
    if (words.size() != 1) return usage(err, "list takes no arguments");
  } else if (command == "import") {
    if (words.size() != 2) return usage(err, "import needs one FILE");
  } else if (command == "export") {
    if (words.size() != 2) return usage(err, "export needs one plan NAME");
    if (line.format.empty()) return usage(err, "export needs --format " + format_names());
    if (!find_format(line.format)) return usage(err, "unknown format '" + line.format + "' (" + format_names() + ")");
  } else {
    return usage(err, "unknown command '" + command + "' (list, import or export)");
  }
  // The file to import is named from where crvplan was started, before it enters the card.
  std::string path = command == "import" ? words[1] : "";
  std::error_code ec;
  if (!path.empty()) path = std::filesystem::absolute(path, ec).string();
  if (!line.output.empty()) line.output = std::filesystem::absolute(line.output, ec).string();

  Route route;
  const PlanFormat* format = nullptr;
  if (command == "import" && !read_import(path, route, format, err)) return CRVPLAN_FAILED;

  set_machine(machine_profile_pc);
  if (!enter_card(line, error)) return err << "crvplan: " << error << "\n", CRVPLAN_FAILED;
  CardSession session;
  if (!session.open(error)) return err << "crvplan: " << error << "\n", CRVPLAN_FAILED;
  if (command == "list") return run_list(session, out, err);
  if (command == "import") return run_import(session, line, path, route, *format, out, err);
  return run_export(session, line, words[1], out, err);
}
