#include "airac.h"

#include <cstdio>

namespace crvdb {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant, "chrono-Compatible
// Low-Level Date Algorithms").
long days_from_civil(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate civil_from_days(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
  return {y, m, d};
}

constexpr long AIRAC_CYCLE_DAYS = 28;
const long AIRAC_REFERENCE_DAY = days_from_civil(2020, 1, 2);  // cycle 2001

bool all_digits(const std::string& s, std::size_t from, std::size_t n) {
  if (from + n > s.size()) return false;
  for (std::size_t i = from; i < from + n; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

int number_at(const std::string& s, std::size_t from, std::size_t n) {
  int v = 0;
  for (std::size_t i = from; i < from + n; ++i) v = v * 10 + (s[i] - '0');
  return v;
}

std::string date_text(const CivilDate& d) {
  static constexpr const char* MONTHS[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  char text[16];
  std::snprintf(text, sizeof text, "%02d %s %04d", d.day, MONTHS[d.month - 1], d.year % 10000);
  return text;
}

}  // namespace

CivilDate add_days(const CivilDate& date, long days) {
  return civil_from_days(days_from_civil(date.year, date.month, date.day) + days);
}

namespace {

// The day the year's first AIRAC cycle begins.
long first_cycle_day(int year) {
  const long jan1 = days_from_civil(year, 1, 1);
  long steps = (jan1 - AIRAC_REFERENCE_DAY) / AIRAC_CYCLE_DAYS;
  long first = AIRAC_REFERENCE_DAY + steps * AIRAC_CYCLE_DAYS;
  while (first < jan1) first += AIRAC_CYCLE_DAYS;
  while (first - AIRAC_CYCLE_DAYS >= jan1) first -= AIRAC_CYCLE_DAYS;
  return first;
}

}  // namespace

std::string airac_cycle_containing(const CivilDate& date) {
  const long day = days_from_civil(date.year, date.month, date.day);
  long offset = (day - AIRAC_REFERENCE_DAY) % AIRAC_CYCLE_DAYS;
  if (offset < 0) offset += AIRAC_CYCLE_DAYS;
  const long start = day - offset;
  const int year = civil_from_days(start).year;
  const long number = (start - first_cycle_day(year)) / AIRAC_CYCLE_DAYS + 1;
  char text[32];
  std::snprintf(text, sizeof text, "%04d.%02d", year % 10000, static_cast<int>(number % 100));
  return text;
}

std::optional<CivilDate> airac_effective_date(int year, int cycle) {
  if (cycle < 1 || cycle > 14 || year < 1900 || year > 2200) return std::nullopt;
  const long first = first_cycle_day(year);
  const long day = first + (cycle - 1) * AIRAC_CYCLE_DAYS;
  if (day >= days_from_civil(year + 1, 1, 1)) return std::nullopt;
  return civil_from_days(day);
}

Validity validity_of_cycle(const std::string& cycle) {
  Validity v;
  int year = 0;
  int number = 0;
  if (cycle.size() == 4 && all_digits(cycle, 0, 4)) {
    year = 2000 + number_at(cycle, 0, 2);
    number = number_at(cycle, 2, 2);
  } else if (cycle.size() == 7 && all_digits(cycle, 0, 4) && cycle[4] == '.' &&
             all_digits(cycle, 5, 2)) {
    year = number_at(cycle, 0, 4);
    number = number_at(cycle, 5, 2);
  }
  if (year != 0) v.effective = airac_effective_date(year, number);
  if (v.effective) {
    v.text = date_text(*v.effective) + " TO " + date_text(add_days(*v.effective, AIRAC_CYCLE_DAYS - 1));
  } else {
    for (const char c : cycle) v.text.push_back((c >= 0x20 && c < 0x7F) ? c : ' ');
  }
  v.text.resize(VALIDITY_TEXT_SIZE, ' ');
  return v;
}

CivilDate utc_date(std::time_t t) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

}  // namespace crvdb
