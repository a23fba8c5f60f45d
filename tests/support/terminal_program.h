// A program of the build started on a pseudo-terminal of its own with the given TERM, as a
// person starts it in a terminal: the test reads what it shows and types on `terminal`.
#pragma once
#include <gtest/gtest.h>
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

// Reads what the terminal shows until `wanted` has appeared in it from `from` on, or `ms`
// milliseconds have passed, or the terminal has closed; true when it has appeared.
bool read_terminal_until(int terminal, const std::string& wanted, std::size_t from, int ms, std::string& shown);
// Reads what the terminal shows for `ms` milliseconds (or until it closes).
inline void read_terminal_for(int terminal, int ms, std::string& shown) {
  read_terminal_until(terminal, "", 0, ms, shown);
}
// Whether `notice` is in what the terminal showed exactly once, after the program left its
// alternate screen (a notice for the pilot once the screen is given back).
::testing::AssertionResult told_once_after_the_screen(const std::string& shown, const std::string& notice);
