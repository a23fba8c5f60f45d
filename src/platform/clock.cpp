#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/host.h"

namespace pal {

std::int64_t host_local_ms() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto since_epoch = duration_cast<milliseconds>(now.time_since_epoch()).count();
  return since_epoch + static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

namespace {

std::int64_t clock_offset_ms = 0;

// Two-digit years below this are of the 2000s.
constexpr int TWO_DIGIT_YEAR_PIVOT = 80;

std::int64_t source_ms() {
  if (Host* h = host()) return h->now_ms();
  // Before a host exists: the host's local time.
  return host_local_ms();
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t days_from_civil(int year, int month, int day) {
  using namespace std::chrono;
  return sys_days{std::chrono::year{year} / month / day}.time_since_epoch().count();
}

std::int64_t to_ms(const DosDateTime& t) {
  return ((days_from_civil(t.year, t.month, t.day) * 24 + t.hour) * 60 + t.minute) * 60000LL +
         t.second * 1000LL + t.hundredths * 10LL;
}

}  // namespace

DosDateTime clock_datetime_of_ms(std::int64_t ms) {
  using namespace std::chrono;
  std::int64_t days = ms / 86400000;
  std::int64_t rest = ms % 86400000;
  if (rest < 0) {
    rest += 86400000;
    --days;
  }
  const sys_days date{std::chrono::days{days}};
  const year_month_day ymd{date};
  const weekday wd{date};
  DosDateTime t{};
  t.year = static_cast<int>(ymd.year());
  t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  t.weekday = static_cast<int>(wd.c_encoding());
  t.hour = static_cast<int>(rest / 3600000);
  t.minute = static_cast<int>(rest / 60000 % 60);
  t.second = static_cast<int>(rest / 1000 % 60);
  t.hundredths = static_cast<int>(rest / 10 % 100);
  return t;
}

namespace {

void set_clock_to(const DosDateTime& t) { clock_offset_ms = to_ms(t) - source_ms(); }

}  // namespace

int year_of_two_digits(int yy) { return yy < TWO_DIGIT_YEAR_PIVOT ? 2000 + yy : 1900 + yy; }

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && is_leap_year(year) ? 29 : DAYS[month - 1];
}

std::int64_t dos_clock_ms() { return source_ms() + clock_offset_ms; }

DosDateTime dos_get_datetime() { return clock_datetime_of_ms(dos_clock_ms()); }

bool dos_set_date(int year, int month, int day) {
  if (year < 1980 || year > 2099 || day < 1 || day > days_in_month(year, month)) return false;
  DosDateTime t = dos_get_datetime();
  t.year = year;
  t.month = month;
  t.day = day;
  set_clock_to(t);
  return true;
}

bool dos_set_time(int hour, int minute, int second, int hundredths) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      hundredths < 0 || hundredths > 99)
    return false;
  DosDateTime t = dos_get_datetime();
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  t.hundredths = hundredths;
  set_clock_to(t);
  return true;
}

std::optional<DosDateTime> parse_clock_text(const std::string& text) {
  if (text.size() != 14) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  DosDateTime t{};
  std::sscanf(text.c_str(), "%4d%2d%2d%2d%2d%2d", &t.year, &t.month, &t.day, &t.hour, &t.minute,
              &t.second);
  if (t.year < 1980 || t.year > 2099 || t.day < 1 || t.day > days_in_month(t.year, t.month) ||
      t.hour > 23 || t.minute > 59 || t.second > 59)
    return std::nullopt;
  return t;
}

void clock_start_at(const DosDateTime& start) { set_clock_to(start); }

}  // namespace pal
