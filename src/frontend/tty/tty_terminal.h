// Taking over the terminal and giving it back. The terminal is restored on every way
// out: the host's shutdown, a return from main or std::exit (atexit), and SIGINT,
// SIGTERM, SIGHUP and SIGQUIT, which end the program with status 128 + signal; a crash
// signal restores it before the default action runs.
#pragma once
#include <string>

#include "frontend/tty/tty_keys.h"

namespace tty {

// Starts ncurses on standard input and output; false with `error` when they are not a
// terminal, the terminal is already taken, or ncurses cannot start.
bool terminal_start(std::string& error);
// Ends ncurses and puts the terminal back as it was found; nothing when not started.
void terminal_restore();
bool terminal_active();
// False on the Linux console and outside a UTF-8 locale: graphics in plain characters.
bool terminal_shows_braille();
// The keys with run-time codes (Ctrl with the cursor keys), as found at start.
const DynamicKeys& terminal_dynamic_keys();

}  // namespace tty
