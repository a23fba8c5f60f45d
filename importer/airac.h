// The validity text of cyc.db, and the date the data is valid from (for the magnetic
// model), from the data cycle.
#pragma once
#include <ctime>
#include <optional>
#include <string>

namespace crvdb {

struct CivilDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
};

// The effective date of AIRAC cycle `cycle` (1 to 14) of `year`: the cycles of a year
// are the 28-day steps (from 2 January 2020, cycle 2001) that begin in it, cycle 1 the
// first. Nothing when the year has no such cycle.
std::optional<CivilDate> airac_effective_date(int year, int cycle);

constexpr std::size_t VALIDITY_TEXT_SIZE = 26;

struct Validity {
  std::string text;                    // exactly VALIDITY_TEXT_SIZE characters
  std::optional<CivilDate> effective;  // when the cycle is an AIRAC cycle
};

// A cycle named as AIRAC ("1310" or "2013.10", as the X-Plane headers write it) becomes
// "19 SEP 2013 TO 16 OCT 2013", its first and last day. Any other text is taken as the
// validity text itself, printable ASCII, cut or blank-padded to 26 characters.
Validity validity_of_cycle(const std::string& cycle);

// The AIRAC cycle in force on `date`, in the form the X-Plane headers write ("2026.13"):
// the cycles of a year are numbered from the first that begins in it.
std::string airac_cycle_containing(const CivilDate& date);

CivilDate add_days(const CivilDate& date, long days);

// The UTC date of the moment `t`.
CivilDate utc_date(std::time_t t);

}  // namespace crvdb
