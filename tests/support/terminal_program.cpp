#include "support/terminal_program.h"

#include <unistd.h>

#include <cstdlib>

TerminalProgram start_on_terminal(const std::string& program, const char* term,
                                  const std::vector<std::string>& arguments, const winsize* size) {
  // Everything the child needs is made before the fork: it only execs.
  const std::string path = std::string(std::getenv("CRV_BIN_DIR")) + "/" + program;
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  TerminalProgram started;
  started.pid = ::forkpty(&started.terminal, nullptr, nullptr, size);
  if (started.pid == 0) {
    ::setenv("TERM", term, 1);
    ::execv(path.c_str(), argv.data());
    ::_exit(127);
  }
  return started;
}
