// What a window's title says about the running program: its name and what the system
// adds (the state of its database, which a pilot who started it from the desktop sees
// nowhere else). The system tells it; a front-end with a title shows it.
#pragma once
#include <cstdint>
#include <string>

namespace pal {

// Words after the program's name; empty for none.
void set_program_title_details(const std::string& details);
// "CORVANE crvpc", then " - " and the details when there are any.
std::string program_title();
// Changes each time the title does.
std::uint64_t program_title_generation();

}  // namespace pal
