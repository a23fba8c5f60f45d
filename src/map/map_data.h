// The point features of the moving map: a cache of half-degree cells from geo.db (the cell
// index) and map.db (the features, placed from each cell's corner), the per-frame pass
// that draws them and keeps the navigation targets' distances and screen points current,
// and the second pass for targets that map.db does not hold.
#pragma once
#include <cstdint>

#include "db/records.h"

constexpr int MAP_CELL_SLOTS = 50;
constexpr std::int16_t MAP_RECORD_CAPACITY = 500;

struct MapCellEntry {
  std::uint32_t key;
  std::uint16_t count;   // records of the cell kept in the buffer
  std::uint16_t offset;  // index of its first record in the buffer
};

// The cache, newest cell first; cells are dropped in load order.
struct MapCache {
  MapCellEntry* directory;  // MAP_CELL_SLOTS entries
  MapRecord* records;       // `capacity` records
  std::uint16_t capacity;
  std::uint16_t cell_count;
  std::uint16_t records_used;
  long index_count;  // records of geo.db
};
extern MapCache map_cache;

// The flight-plan view draws with these passes too: it shows a progress count and, on
// the HP 95LX, only the targets and VORs, with a star.
extern bool map_pass_plan_view;

// n >= 0 prepares the buffers for n records and empties the cache; -1 releases them.
void map_buffers_init(std::int16_t n);
// Empties the cache: cells are loaded again from the files.
void empty_map_cache();
// Bisection search of geo.db (through its kept blocks) for a cell key: its index with
// the record, or -1.
int index_search(std::uint32_t key, GeoRecord& record);
// The directory index of the cell, loaded when it is not cached.
int find_cell(std::uint32_t key);

// The walk over the cells of the view, drawing every feature. (row0, col0) is the
// aircraft's screen point, (lat, lon) its position, track the bearing at the top.
void map_data_pass(int row0, int col0, double lat, double lon, double track, int mag_var);
// Draws the targets that the first pass did not place this frame.
void place_special_points(int row0, int col0, double lat, double lon, double track, int mag_var);
// One feature at its screen point; airports update the nearest airport (best is the
// smallest squared pixel distance so far). `special`: a target, drawn whatever the
// declutter word says.
void draw_map_point(int row0, int col0, int row, int col, std::uint8_t type, const char* ident,
                    double& best, bool special);
// The map data pass at EVENT_MAP_SCALE around the present position into the map window,
// which records nearest_airport; the map window is cleared again afterwards.
void find_nearest_airport();
