#include "db/waypoint_lookup.h"

#include <cstring>

#include "app/data_files.h"
#include "db/sorted_search.h"
#include "platform/files.h"

std::uint16_t last_found_index = 0;

namespace {

// The wp.db index after the record find_waypoint read last, where FIND_NEXT goes on. It
// is kept here rather than taken from the file's position, which the other readers of the
// shared wp.db move.
long next_index = 0;

constexpr std::size_t IDENT_OFFSET = 1;
constexpr std::size_t IDENT_SIZE = 5;

SortedSearch ident_search(const char* ident, bool first_of_run) {
  return SortedSearch{Waypoint::SIZE, IDENT_OFFSET, ident, IDENT_SIZE, first_of_run};
}

bool is_user_ident(const char* ident) { return ident[0] == '*'; }

int find_first(const char* ident, Waypoint& waypoint) {
  std::FILE* file = db_files.wp;
  if (!file) return 0;
  std::uint8_t record[Waypoint::SIZE] = {};
  const long index = sorted_search(file, ident_search(ident, true), record);
  decode_record(record, waypoint);
  if (index < 0) return 0;
  last_found_index = static_cast<std::uint16_t>(index);
  next_index = index + 1;
  return 1;
}

int find_next(const char* ident, Waypoint& waypoint) {
  std::FILE* file = db_files.wp;
  if (!file) return 0;
  const long index = next_index;
  last_found_index = static_cast<std::uint16_t>(index);
  std::uint8_t record[Waypoint::SIZE] = {};
  if (!read_record_at(file, index, Waypoint::SIZE, record)) return 0;
  next_index = index + 1;
  decode_record(record, waypoint);
  return std::memcmp(waypoint.ident, ident, IDENT_SIZE) == 0;
}

int find_user_first(const char* ident, Waypoint& waypoint) {
  std::FILE* file = pal::dos_fopen(USER_FILE_NAME, "rb");
  if (!file) return 0;  // no user waypoints
  const int number = find_user_waypoint(ident, waypoint, file);
  std::fclose(file);
  return number;
}

}  // namespace

int find_waypoint(const char* ident, Waypoint& waypoint, int mode) {
  if (is_user_ident(ident)) return mode == FIND_FIRST ? find_user_first(ident, waypoint) : 0;
  return mode == FIND_FIRST ? find_first(ident, waypoint) : find_next(ident, waypoint);
}

int find_user_waypoint(const char* ident, Waypoint& waypoint, std::FILE* file) {
  std::uint8_t record[Waypoint::SIZE] = {};
  const long index = sorted_search(file, ident_search(ident, false), record);
  decode_record(record, waypoint);
  return index < 0 ? 0 : static_cast<int>(index + 1);
}
