// The DOS clock of the virtual palmtop. It never changes the host's clock: it is the
// host's local time (or, headless, virtual time) plus an offset that setting the date or
// time changes for this run.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace pal {

struct DosDateTime {
  int year;       // 1980 and later
  int month;      // 1 to 12
  int day;        // 1 to 31
  int weekday;    // 0 Sunday to 6 Saturday
  int hour;       // 0 to 23
  int minute;
  int second;
  int hundredths;
};

DosDateTime dos_get_datetime();
// DOS functions 2Bh and 2Dh. Invalid values are refused (false), as DOS does.
bool dos_set_date(int year, int month, int day);
bool dos_set_time(int hour, int minute, int second, int hundredths);

// A start value "YYYYMMDDhhmmss" (the --clock option); nullopt when malformed.
std::optional<DosDateTime> parse_clock_text(const std::string& text);
// Sets the DOS clock to this date and time.
void clock_start_at(const DosDateTime& start);
// Milliseconds of the DOS clock since 1 January 1970 (calendar arithmetic, no zones).
std::int64_t dos_clock_ms();
// The date and time of milliseconds since 1 January 1970, as dos_clock_ms counts them.
DosDateTime clock_datetime_of_ms(std::int64_t ms);

// The host's local time in milliseconds since 1970, local time taken as if it were UTC:
// the base of the DOS clock for hosts that run in real time.
std::int64_t host_local_ms();

// Calendar helpers shared by the clock and its users.
bool is_leap_year(int year);
// The year of a two-digit year (a receiver's ddmmyy, the clock form's yymmdd): 80 to 99
// are 1980 to 1999, the DOS clock's first years; 00 to 79 are 2000 to 2079.
int year_of_two_digits(int yy);
int days_in_month(int year, int month);

}  // namespace pal
