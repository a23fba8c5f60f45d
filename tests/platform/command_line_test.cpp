// The command-line convention: one table of options, both value forms, `--`, --help and
// --version, and the same answer to a wrong command line from every command.
#include "platform/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Taken {
  std::string dir;
  bool quiet = false;
};

std::vector<pal::CommandOption> table(Taken& t) {
  return {
      {"dir", "DIR", "the folder", [&t](const std::string& v, std::string&) { return t.dir = v, true; }},
      {"dirty", nullptr, "a flag", [](const std::string&, std::string&) { return true; }},
      {"quiet", nullptr, "say less", [&t](const std::string&, std::string&) { return t.quiet = true; }},
      {"level", "N", "a number",
       [](const std::string& v, std::string& e) { return v == "1" || (e = "--level takes 1", false); }},
  };
}

TEST(CommandLine, ReadsTheTableInEveryForm) {
  struct Case {
    std::vector<std::string> args;
    pal::Operands mode;
    const char* dir;                   // --dir's value when it parses
    std::vector<std::string> operands;
    const char* error;                 // nullptr: parses
  };
  const Case cases[] = {
      {{"--dir", "a", "x"}, pal::Operands::ANYWHERE, "a", {"x"}, nullptr},
      {{"x", "--dir=b"}, pal::Operands::ANYWHERE, "b", {"x"}, nullptr},
      {{"--dir", "-74,40"}, pal::Operands::ANYWHERE, "-74,40", {}, nullptr},
      {{"--dir="}, pal::Operands::ANYWHERE, "", {}, nullptr},
      {{"--", "--dir", "c"}, pal::Operands::ANYWHERE, "", {"--dir", "c"}, nullptr},
      {{"-"}, pal::Operands::ANYWHERE, "", {"-"}, nullptr},
      {{"build", "--dir", "d"}, pal::Operands::STOP_AT_FIRST, "", {"build", "--dir", "d"}, nullptr},
      {{"--qu"}, pal::Operands::ANYWHERE, "", {}, nullptr},  // an abbreviation that is unique
      {{"--frob"}, pal::Operands::ANYWHERE, "", {}, "unknown option '--frob'"},
      {{"--frob=1"}, pal::Operands::ANYWHERE, "", {}, "unknown option '--frob'"},
      {{"-x"}, pal::Operands::ANYWHERE, "", {}, "unknown option '-x'"},
      {{"--dir"}, pal::Operands::ANYWHERE, "", {}, "option '--dir' needs DIR"},
      {{"--quiet=yes"}, pal::Operands::ANYWHERE, "", {}, "option '--quiet' takes no value"},
      {{"--help=yes"}, pal::Operands::ANYWHERE, "", {}, "option '--help' takes no value"},
      {{"--di", "e"}, pal::Operands::ANYWHERE, "", {}, "option '--di' is ambiguous: --dir, --dirty"},
      {{"--level", "2"}, pal::Operands::ANYWHERE, "", {}, "--level takes 1"},
  };
  for (const Case& c : cases) {
    Taken taken;
    pal::ParsedCommandLine parsed;
    std::string error;
    const bool ok = pal::parse_command_line("prog", c.args, table(taken), parsed, error, c.mode);
    const std::string shown = c.args.empty() ? "" : c.args[0];
    if (c.error) {
      EXPECT_FALSE(ok) << shown;
      EXPECT_EQ(error, c.error) << shown;
    } else {
      ASSERT_TRUE(ok) << shown << ": " << error;
      EXPECT_EQ(taken.dir, c.dir) << shown;
      EXPECT_EQ(parsed.operands, c.operands) << shown;
    }
  }
}

TEST(CommandLine, HelpAndVersionOnEveryTable) {
  Taken taken;
  pal::ParsedCommandLine parsed;
  std::string error;
  ASSERT_TRUE(pal::parse_command_line("prog", {"-h", "--version", "--quiet"}, table(taken), parsed, error));
  EXPECT_TRUE(parsed.help);
  EXPECT_TRUE(parsed.version);
  EXPECT_TRUE(taken.quiet);
  const std::string help = pal::options_help(table(taken)) + pal::standard_options_help();
  EXPECT_NE(help.find("  --dir DIR                the folder\n"), std::string::npos) << help;
  EXPECT_NE(help.find("  --version                show the version and exit\n"), std::string::npos) << help;
  EXPECT_EQ(pal::command_line_error("prog", "unknown option '--x'"), "prog: unknown option '--x'\nTry 'prog --help'.\n");
}

struct Answer {
  int status;
  std::string out;
};

Answer run(const std::string& command) {
  std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  Answer answer{-1, {}};
  if (!pipe) return answer;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) answer.out += buffer.data();
  const int status = ::pclose(pipe);
  answer.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return answer;
}

TEST(CommandLine, EveryCommandAnswersAlike) {
  const std::pair<const char*, const char*> commands[] = {
      {"crvpc", CRVPC_PROGRAM}, {"crvdb", CRVDB_PROGRAM}, {"crvlog", CRVLOG_PROGRAM}};
  for (const auto& [name, path] : commands) {
    const std::string program = path;
    const Answer help = run(program + " --help");
    EXPECT_EQ(help.status, 0) << name;
    EXPECT_NE(help.out.find("--version"), std::string::npos) << name;
    const Answer version = run(program + " --version");
    EXPECT_EQ(version.status, 0) << name;
    EXPECT_EQ(version.out.rfind(std::string(name) + " (CORVANE) ", 0), 0u) << version.out;
    const Answer wrong = run(program + " --no-such-option");
    EXPECT_EQ(wrong.status, pal::EXIT_COMMAND_LINE) << name;
    EXPECT_EQ(wrong.out, std::string(name) + ": unknown option '--no-such-option'\nTry '" + name + " --help'.\n");
  }
  EXPECT_EQ(run(std::string(CRVDB_PROGRAM) + " build --version").status, 0);
  EXPECT_EQ(run(std::string(CRVDB_PROGRAM) + " check --help").status, 0);
  EXPECT_EQ(run(std::string(CRVDB_PROGRAM) + " build --out").status, pal::EXIT_COMMAND_LINE);
  EXPECT_EQ(run(std::string(CRVPC_PROGRAM) + " stray").status, pal::EXIT_COMMAND_LINE);
}

}  // namespace
