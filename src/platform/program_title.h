// What a window's title says about the running program: its name and the state of its
// database (the valid period, and that it has expired), which a pilot who started it from
// the desktop sees nowhere else. The system tells it; a front-end with a title shows it.
#pragma once
#include <cstdint>
#include <string>

namespace pal {

// The database's valid period as cyc.db gives it, and whether the program's clock is past
// its end.
void set_database_period(const std::string& period, bool expired);
// "CORVANE crvpc", then " - database valid <period>" once told, with " - EXPIRED" when it is.
std::string program_title();
// Changes each time the title does.
std::uint64_t program_title_generation();

}  // namespace pal
