// Setting and reading the DOS clock of the virtual palmtop in the clock tests.
#pragma once
#include <cstdio>
#include <string>

#include "platform/clock.h"

// Sets the DOS clock; the date first, as the clock's own users do.
inline void set_dos_clock(int year, int month, int day, int hour, int minute, int second = 0) {
  pal::dos_set_date(year, month, day);
  pal::dos_set_time(hour, minute, second, 0);
}

// The DOS clock as "YYYY-MM-DD hh:mm:ss".
inline std::string dos_clock_text() {
  const pal::DosDateTime t = pal::dos_get_datetime();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  return text;
}
