// USER.DB on any bytes: the records read, searched, added to and deleted from, as the
// User Waypoints screens do (in memory; nothing is written).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "db/user_file.h"
#include "db/waypoint_lookup.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = fuzz::input_file(data, size);
  if (!file) return 0;
  Waypoint waypoint;
  for (const char* ident : {"*A1  ", "*B2  ", "~~~~~", "*ZZZZ"}) find_user_waypoint(ident, waypoint, file);
  std::vector<UserRecord> records = read_user_records(file);
  insert_user_record(records, user_record("*M   ", 36000 * 42, 36000 * 71, 15));
  delete_user_record(records, 0);
  if (!records.empty()) delete_user_record(records, records.size() - 1);
  std::fclose(file);
  return 0;
}
