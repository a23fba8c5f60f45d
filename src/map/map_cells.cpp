// The cell cache: geo.db searched, map.db records of the cells in view kept in one
// buffer. A cell whose records lie past the end of map.db keeps those that are there.
// Both files are read through their kept blocks (held_file.h): a cell dropped from the
// buffer and loaded again comes from memory.
#include <cstring>
#include <new>
#include <vector>

#include "app/data_files.h"
#include "map/held_file.h"
#include "map/map_data.h"
#include "nav/nav_update.h"
#include "ui/screen.h"

MapCache map_cache{};

namespace {

long map_file_count = 0;  // records of map.db

// The records map.db holds of the cell.
std::uint16_t records_in_file(const GeoRecord& cell) {
  if (cell.first >= map_file_count) return 0;
  const long held = map_file_count - cell.first;
  return static_cast<std::uint16_t>(held < cell.count ? held : cell.count);
}

// Drops the oldest cells until `count` more records and one more cell fit.
void make_room(std::uint16_t count) {
  MapCache& c = map_cache;
  while (c.capacity - c.records_used < count || c.cell_count == MAP_CELL_SLOTS) {
    if (c.cell_count == 0) fatal_error("MAP BUFFER OVERLOAD");
    c.records_used = static_cast<std::uint16_t>(c.records_used - c.directory[c.cell_count - 1].count);
    --c.cell_count;
  }
}

// Reads the cell's records into the front of the buffer, the older ones moved behind
// them; returns how many came.
std::uint16_t read_cell(const GeoRecord& cell, std::uint16_t count) {
  MapCache& c = map_cache;
  static std::vector<std::uint8_t> bytes;
  bytes.resize(static_cast<std::size_t>(count) * MapRecord::SIZE);
  const auto got =
      static_cast<std::uint16_t>(read_records(db_files.map, cell.first, count, MapRecord::SIZE, bytes.data()));
  std::memmove(&c.records[got], &c.records[0], c.records_used * sizeof(MapRecord));
  for (std::uint16_t k = 0; k < got; ++k) decode_record(&bytes[k * MapRecord::SIZE], c.records[k]);
  return got;
}

}  // namespace

void map_buffers_init(std::int16_t n) {
  MapCache& c = map_cache;
  delete[] c.directory;
  delete[] c.records;
  c = MapCache{};
  if (n < 0) return;
  c.directory = new (std::nothrow) MapCellEntry[MAP_CELL_SLOTS];
  if (!c.directory) fatal_error("GEO BUFFER: OUT OF MEMORY");
  look_at_held_files();
  c.index_count = record_count(db_files.geo, GeoRecord::SIZE);
  map_file_count = record_count(db_files.map, MapRecord::SIZE);
  c.records = new (std::nothrow) MapRecord[static_cast<std::size_t>(n)];
  if (!c.records) fatal_error("MAP BUFFER: OUT OF MEMORY");
  c.capacity = static_cast<std::uint16_t>(n);
  set_nearest_airport_finder(find_nearest_airport);
}

void empty_map_cache() {
  map_cache.cell_count = 0;
  map_cache.records_used = 0;
}

int index_search(std::uint32_t key, GeoRecord& record) {
  long low = 0;
  long high = map_cache.index_count - 1;
  while (low <= high) {
    const long mid = low + (high - low) / 2;
    std::uint8_t bytes[GeoRecord::SIZE];
    if (read_records(db_files.geo, mid, 1, GeoRecord::SIZE, bytes) != 1) return -1;
    decode_record(bytes, record);
    if (record.key < key) {
      low = mid + 1;
    } else if (record.key > key) {
      if (mid == 0) return -1;
      high = mid - 1;
    } else {
      return static_cast<int>(mid);
    }
  }
  return -1;
}

int find_cell(std::uint32_t key) {
  MapCache& c = map_cache;
  for (int k = 0; k < c.cell_count; ++k)
    if (c.directory[k].key == key) return k;
  GeoRecord cell{};
  // A cell geo.db lacks is cached empty, so that it is not searched for again.
  const std::uint16_t count = index_search(key, cell) >= 0 ? records_in_file(cell) : 0;
  make_room(count);
  std::memmove(&c.directory[1], &c.directory[0], c.cell_count * sizeof(MapCellEntry));
  ++c.cell_count;
  const std::uint16_t got = count > 0 ? read_cell(cell, count) : 0;
  c.directory[0] = {key, got, 0};
  for (int k = 1; k < c.cell_count; ++k)
    c.directory[k].offset = static_cast<std::uint16_t>(c.directory[k].offset + got);
  c.records_used = static_cast<std::uint16_t>(c.records_used + got);
  return 0;
}
