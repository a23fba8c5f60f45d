#include "platform/program_title.h"

#include "platform/profile.h"

namespace pal {
namespace {

struct DatabaseState {
  std::string period;  // trimmed; empty until told
  bool expired = false;
  std::uint64_t generation = 0;
};

DatabaseState& state() {
  static DatabaseState database;
  return database;
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void set_database_period(const std::string& period, bool expired) {
  DatabaseState& database = state();
  database.period = trimmed(period);
  database.expired = expired;
  ++database.generation;
}

std::string program_title() {
  const DatabaseState& database = state();
  std::string title = std::string("CORVANE ") + machine().program;
  if (!database.period.empty()) title += " - database valid " + database.period;
  if (database.expired) title += " - EXPIRED";
  return title;
}

std::uint64_t program_title_generation() { return state().generation; }

}  // namespace pal
