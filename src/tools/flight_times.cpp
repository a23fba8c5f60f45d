#include "tools/flight_times.h"

#include <cstdlib>
#include <cstring>

#include "app/settings.h"
#include "ui/screen.h"

namespace {

constexpr int MINUTES_PER_DAY = 1440;

// The number in the two characters of `text` from `start` (standard conversion: leading
// blanks skipped, stops at the first non-digit, blanks alone give 0).
int two_digit_number(const char* text, std::size_t start) {
  char digits[3] = {};
  const std::size_t length = std::strlen(text);
  if (start < length) std::memcpy(digits, text + start, length - start < 2 ? 1 : 2);
  return std::atoi(digits);
}

// A time of day in minutes since midnight; the displayed form "hh:mm" loses its colon.
int minutes_of_day(const char* time_text) {
  char text[8] = {};
  std::memcpy(text, time_text, strnlen(time_text, sizeof text - 1));
  if (std::strlen(text) == 5) std::memmove(text + 2, text + 3, 3);
  return two_digit_number(text, 0) * 60 + two_digit_number(text, 2);
}

}  // namespace

std::int16_t elapsed_minutes(const char* start, const char* end) {
  const int from = minutes_of_day(start);
  int to = minutes_of_day(end);
  if (to < from) to += MINUTES_PER_DAY;
  // Valid times always give 0 to 1439 here; text that is no time of day ("99", "-5")
  // is brought into the same range, so that no caller sees a duration beyond a day.
  int elapsed = (to - from) % MINUTES_PER_DAY;
  if (elapsed < 0) elapsed += MINUTES_PER_DAY;
  return static_cast<std::int16_t>(elapsed);
}

void hours_tenths(int minutes, std::int16_t& hours, std::int16_t& tenths) {
  int whole_hours = minutes / 60;
  const int rest = minutes % 60;
  int whole_tenths = rest / 6;
  if (rest % 6 >= 3 && ++whole_tenths == 10) {
    whole_tenths = 0;
    ++whole_hours;
  }
  hours = static_cast<std::int16_t>(whole_hours);
  tenths = static_cast<std::int16_t>(whole_tenths);
}

void settle_auto_times() {
  trim("lr", settings.auto_takeoff_time);
  trim("lr", settings.auto_landing_time);
  if (!settings.auto_takeoff_time[0]) {
    settings.auto_landing_time[0] = '\0';
    settings.takeoff_state = 0;
    settings.landing_state = 0;
  } else {
    settings.takeoff_state = 3;
    settings.landing_state = settings.auto_landing_time[0] ? 3 : 0;
  }
}
