// USER.DB, the user waypoint file: records of the wp.db layout, sorted by ident, with the
// slots of deleted waypoints kept as end markers ("~~~~~") at the end of the file.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "db/records.h"

constexpr std::uint8_t USER_WAYPOINT_TYPE = 11;  // user waypoints and end markers alike
constexpr const char USER_END_MARKER[] = "~~~~~";

using UserRecord = std::array<std::uint8_t, Waypoint::SIZE>;

// A user waypoint record: type 11, the ident (5 characters), position and variation; the
// bytes of runways, name, city, approaches and frequencies are zero, so that no screen
// takes it for an airport or a facility with lists.
UserRecord user_record(const char* ident, std::int32_t lat, std::int32_t lon, int mag_var);
UserRecord user_end_marker();
bool is_end_marker(const UserRecord& record);

// Every whole record of the open file, from the start (a partial record at the end is not
// a waypoint and is not kept).
std::vector<UserRecord> read_user_records(std::FILE* file);

// Inserts keeping the order: before the first record whose ident sorts after the new one
// or that is an end marker, reusing the last end-marker slot; the file grows by one record
// only when none is left.
void insert_user_record(std::vector<UserRecord>& records, const UserRecord& record);
// Moves the records after `index` down one place and puts an end marker in the last slot.
void delete_user_record(std::vector<UserRecord>& records, std::size_t index);

// Replaces USER.DB with `records`. The records go to a temporary file first, which is then
// renamed over USER.DB, so a write that fails (a full or removed card) leaves USER.DB as
// it was. Returns false when USER.DB was not replaced.
bool save_user_records(const std::vector<UserRecord>& records);
