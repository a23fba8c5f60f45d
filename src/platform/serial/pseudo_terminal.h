// A pseudo-terminal for another program to open by its path: the receiver source's (a
// writer sends receiver data) and an NMEA output's (a reader takes the sentences). The
// terminal side is raw, so that every byte passes as written and nothing is echoed, and
// held open by the program itself, so that the other program may come and go; `link`,
// when given, is made a symbolic link to it, a name that stays the same from run to run,
// and is removed again however the program ends.
#pragma once
#include <string>

namespace pal {

struct PseudoTerminal {
  int master = -1;  // the program's side, non-blocking
  int slave = -1;   // the terminal side, held open
  std::string path;
  std::string link;
};

// False with `error` set when none can be made or the link cannot be (a file that is not
// a link is never replaced).
bool open_pseudo_terminal(const std::string& link_path, PseudoTerminal& made, std::string& error);
// Closes both sides and removes the link.
void close_pseudo_terminal(PseudoTerminal& pty);

}  // namespace pal
