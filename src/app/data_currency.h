// Whether the database is current: the end of cyc.db's validity period against the
// program's clock. An expired database is told on standard error after the program ends,
// never on the palmtop screen, which keeps showing the period as written.
#pragma once
#include <optional>
#include <string>

struct CivilDay {
  int year;
  int month;
  int day;
  auto operator<=>(const CivilDay&) const = default;
};

// The last "DD MON YYYY" date of a validity text ("02 OCT 2025 TO 29 OCT 2025"); nullopt
// when the text names no date ("VALIDITY NOT KNOWN").
std::optional<CivilDay> validity_end(const std::string& validity_text);

// The notice for a database whose validity ended before `today`; empty while it is current
// or when its period names no date.
std::string expiry_notice(const std::string& validity_text, const CivilDay& today);

// Tells the pilot, once, that the database has expired when the program's clock is past
// the end of `validity_text`; the window's title names the period and says so too.
void tell_if_expired(const std::string& validity_text);
// What the window's title says of the database: "database valid <period>", and
// " - EXPIRED" once it is over.
std::string database_title(const std::string& validity_text, bool expired);
