#include "db/user_file.h"

#include <cstdio>
#include <cstring>

#include "db/waypoint_lookup.h"
#include "platform/files.h"

namespace {

constexpr std::size_t IDENT_OFFSET = 1;
constexpr std::size_t IDENT_SIZE = 5;

bool ident_sorts_after(const UserRecord& record, const UserRecord& other) {
  return std::memcmp(record.data() + IDENT_OFFSET, other.data() + IDENT_OFFSET, IDENT_SIZE) > 0;
}

}  // namespace

UserRecord user_record(const char* ident, std::int32_t lat, std::int32_t lon, int mag_var) {
  Waypoint waypoint;
  waypoint.type = USER_WAYPOINT_TYPE;
  std::memcpy(waypoint.ident, ident, IDENT_SIZE);
  waypoint.lat = lat;
  waypoint.lon = lon;
  waypoint.mag_var = static_cast<std::int8_t>(mag_var);
  UserRecord record{};
  encode_record(waypoint, record.data());
  return record;
}

UserRecord user_end_marker() { return user_record(USER_END_MARKER, 0, 0, 0); }

bool is_end_marker(const UserRecord& record) {
  return std::memcmp(record.data() + IDENT_OFFSET, USER_END_MARKER, IDENT_SIZE) == 0;
}

std::vector<UserRecord> read_user_records(std::FILE* file) {
  std::vector<UserRecord> records;
  std::rewind(file);
  UserRecord record;
  while (std::fread(record.data(), 1, record.size(), file) == record.size())
    records.push_back(record);
  return records;
}

void insert_user_record(std::vector<UserRecord>& records, const UserRecord& record) {
  std::size_t p = 0;
  while (p < records.size() && !ident_sorts_after(records[p], record) && !is_end_marker(records[p]))
    ++p;
  if (p < records.size()) {
    if (!is_end_marker(records.back())) records.push_back(user_end_marker());
    // Up one place from the highest down; this overwrites the last end marker.
    for (std::size_t k = records.size() - 1; k > p; --k) records[k] = records[k - 1];
    records[p] = record;
  } else {
    records.push_back(record);
  }
}

void delete_user_record(std::vector<UserRecord>& records, std::size_t index) {
  if (index >= records.size()) return;
  for (std::size_t k = index; k + 1 < records.size(); ++k) records[k] = records[k + 1];
  records.back() = user_end_marker();
}

bool save_user_records(const std::vector<UserRecord>& records) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(records.size() * Waypoint::SIZE);
  for (const UserRecord& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
  return pal::dos_replace_file(USER_FILE_NAME, bytes.data(), bytes.size());
}
