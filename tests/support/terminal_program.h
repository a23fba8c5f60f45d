// A program of the build started on a pseudo-terminal of its own with the given TERM, as a
// person starts it in a terminal: the test reads what it shows and types on `terminal`.
#pragma once
#include <pty.h>
#include <sys/types.h>

#include <string>
#include <vector>

struct TerminalProgram {
  pid_t pid = -1;      // -1 when the terminal could not be made
  int terminal = -1;   // the test's side of the pseudo-terminal
};

// `program` is a name in the build's program folder (CRV_BIN_DIR), e.g. "crvpc"; size
// nullptr leaves the terminal's size as the system makes it.
TerminalProgram start_on_terminal(const std::string& program, const char* term,
                                  const std::vector<std::string>& arguments, const winsize* size = nullptr);
