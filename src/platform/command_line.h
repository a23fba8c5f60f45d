// One command-line convention for every command of the system, on getopt_long:
// `--opt value` and `--opt=value`, `--` ends the options, --help and --version on every
// command, one message form for every mistake and exit status 2 for a wrong command line.
// Each command lists its options in one table of CommandOption rows.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace pal {

// The exit status of every command given a wrong command line.
constexpr int EXIT_COMMAND_LINE = 2;

struct CommandOption {
  const char* name;        // given as --name
  const char* value_name;  // "DIR" for --name DIR; nullptr for an option without a value
  const char* help;        // for --help; '\n' starts a continuation line
  // Takes the option's value ("" for an option without one); false with `error` set
  // when the value is wrong.
  std::function<bool(const std::string& value, std::string& error)> take;
};

struct ParsedCommandLine {
  std::vector<std::string> operands;  // the words that are no options, in order
  bool help = false;                  // --help or -h
  bool version = false;               // --version
};

enum class Operands {
  ANYWHERE,     // options and operands may mix (options after operands are options)
  STOP_AT_FIRST  // the first operand ends the options (a command word follows)
};

// Parses argv[1..argc); false with `error` set (without the program's name) when the
// command line is wrong. --help and --version need not be in `options`.
bool parse_command_line(int argc, char** argv, std::span<const CommandOption> options,
                        ParsedCommandLine& parsed, std::string& error,
                        Operands operands = Operands::ANYWHERE);

// The same for a command whose words are strings (argv[0] is `program`).
bool parse_command_line(const char* program, const std::vector<std::string>& args,
                        std::span<const CommandOption> options, ParsedCommandLine& parsed,
                        std::string& error, Operands operands = Operands::ANYWHERE);

// The option lines of --help for `options`, and those of --help and --version.
std::string options_help(std::span<const CommandOption> options);
std::string standard_options_help();

// "PROGRAM: ERROR" and the hint to ask for help, as every command tells a wrong command line.
std::string command_line_error(const std::string& program, const std::string& error);

// "PROGRAM (CORVANE) VERSION", as every command answers --version.
std::string version_line(const std::string& program, const std::string& version);

}  // namespace pal
