#include "app/data_currency.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/clock.h"
#include "platform/profile.h"
#include "platform/program_title.h"
#include "platform/program_exit.h"

namespace {

constexpr const char* MONTHS[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                  "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The date "DD MON YYYY" at `at`, or nullopt.
std::optional<CivilDay> date_at(const std::string& text, std::size_t at) {
  if (at + 11 > text.size()) return std::nullopt;
  const auto digits = [&](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  if (text[at + 2] != ' ' || text[at + 6] != ' ') return std::nullopt;
  const int day = digits(at, 2);
  const int year = digits(at + 7, 4);
  for (int m = 0; m < 12; ++m)
    if (text.compare(at + 3, 3, MONTHS[m]) == 0 && day >= 1 && year > 0 &&
        day <= pal::days_in_month(year, m + 1))
      return CivilDay{year, m + 1, day};
  return std::nullopt;
}

}  // namespace

std::optional<CivilDay> validity_end(const std::string& validity_text) {
  std::optional<CivilDay> last;
  for (std::size_t at = 0; at < validity_text.size(); ++at)
    if (const auto date = date_at(validity_text, at)) last = date;
  return last;
}

std::string expiry_notice(const std::string& validity_text, const CivilDay& today) {
  const auto end = validity_end(validity_text);
  if (!end || today <= *end) return {};
  char text[400];
  std::snprintf(text, sizeof text,
                "%s: the database has expired: it was valid %s, and today is %04d-%02d-%02d.\n"
                "Build a current one from current data with crvdb build (see crvdb --help).\n",
                machine().program, validity_text.c_str(), today.year, today.month, today.day);
  return text;
}

void tell_if_expired(const std::string& validity_text) {
  const pal::DosDateTime now = pal::dos_get_datetime();
  const std::string notice = expiry_notice(validity_text, {now.year, now.month, now.day});
  if (!notice.empty()) pal::tell_pilot_after_exit(notice);
  pal::set_program_title_details(database_title(validity_text, !notice.empty()));
}

std::string database_title(const std::string& validity_text, bool expired) {
  const std::size_t first = validity_text.find_first_not_of(' ');
  const std::string period =
      first == std::string::npos ? "" : validity_text.substr(first, validity_text.find_last_not_of(' ') - first + 1);
  // A period without dates ("VALIDITY NOT KNOWN") says so itself.
  std::string title = validity_end(validity_text) ? "database valid " + period : "database " + period;
  if (expired) title += " - EXPIRED";
  return title;
}
