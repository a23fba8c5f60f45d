// Ending the program, as DOS function 4Ch: the host restores what it took over (the
// terminal, the window) and writes what it owes (the final snap), then the process ends.
#pragma once
#include <string>

namespace pal {

[[noreturn]] void dos_exit(int status);

// Text for standard error once the host has given the terminal back (a message the
// palmtop screen showed, for a pilot whose terminal is cleared at exit).
void tell_after_exit(const std::string& text);
// The same for a notice meant for a pilot at a terminal or a window; a headless run
// leaves it out (its scripts read standard error for failures alone).
void tell_pilot_after_exit(const std::string& text);
// Whether the front-end has a pilot in front of it (the terminal, the window).
void set_pilot_present(bool present);
bool is_pilot_present();
// Something to tell as the program ends, asked for its words only then (a count that
// grows during the run); an empty text tells nothing.
void tell_at_exit(std::string (*text)());

}  // namespace pal
