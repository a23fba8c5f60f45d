// The cell cache: eviction in load order, overloads and damaged map files.
#include <gtest/gtest.h>

#include "app/settings.h"
#include "db/map_cells.h"
#include "map/gfx/gfx.h"
#include "map/held_file.h"
#include "map/map_data.h"
#include "map/map_view.h"
#include "nav/nav_state.h"
#include "nav/nav_update.h"
#include "map/map_files.h"
#include "platform/files.h"
#include "platform/text_trace.h"

#include <chrono>
#include <string>

namespace {

class MapCells : public ::testing::Test {
 protected:
  void TearDown() override {
    map_buffers_init(-1);
    release_held_files();
  }
  // geo.db with one cell per entry of `counts` (keys 1, 2, ...), map.db holding
  // `map_records` records.
  void write_world(const std::vector<std::uint16_t>& counts, std::size_t map_records) {
    std::vector<GeoRecord> cells;
    std::uint16_t first = 0;
    for (std::size_t k = 0; k < counts.size(); ++k) {
      cells.push_back({static_cast<std::uint32_t>(k + 1), counts[k], first});
      first = static_cast<std::uint16_t>(first + counts[k]);
    }
    std::vector<MapRecord> records;
    for (std::size_t k = 0; k < map_records; ++k) records.push_back(map_record(4, "VOR"));
    hold_file(db_files.geo, dir_ / "geo.db", record_bytes(cells));
    hold_file(db_files.map, dir_ / "map.db", record_bytes(records));
  }
  // The cached keys, newest first.
  static std::vector<std::uint32_t> keys() {
    std::vector<std::uint32_t> k;
    for (int i = 0; i < map_cache.cell_count; ++i) k.push_back(map_cache.directory[i].key);
    return k;
  }
  // The entries' records tile the buffer from 0, newest first.
  static void expect_tiled() {
    int offset = 0;
    for (int i = 0; i < map_cache.cell_count; ++i) {
      EXPECT_EQ(map_cache.directory[i].offset, offset) << "entry " << i;
      offset += map_cache.directory[i].count;
    }
    EXPECT_EQ(map_cache.records_used, offset);
  }
  TempDir dir_;
};

TEST_F(MapCells, The51stCellDropsTheFirstLoaded) {
  write_world(std::vector<std::uint16_t>(60, 2), 120);
  map_buffers_init(MAP_RECORD_CAPACITY);
  for (std::uint32_t key = 1; key <= 50; ++key) EXPECT_EQ(find_cell(key), 0);
  EXPECT_EQ(map_cache.cell_count, 50);
  EXPECT_EQ(find_cell(7), 43) << "a cached cell is found where it is, not moved";
  find_cell(51);
  EXPECT_EQ(map_cache.cell_count, 50);
  EXPECT_EQ(keys().front(), 51u);
  EXPECT_EQ(keys().back(), 2u) << "key 1, loaded first, is gone";
  expect_tiled();
}

TEST_F(MapCells, The501stRecordDropsTheOldestCells) {
  write_world({100, 100, 100, 100, 100, 1, 250}, 751);
  map_buffers_init(MAP_RECORD_CAPACITY);
  for (std::uint32_t key = 1; key <= 5; ++key) find_cell(key);
  EXPECT_EQ(map_cache.records_used, 500);
  find_cell(6);
  EXPECT_EQ(keys(), (std::vector<std::uint32_t>{6, 5, 4, 3, 2}));
  find_cell(7);
  EXPECT_EQ(keys(), (std::vector<std::uint32_t>{7, 6, 5, 4}));
  expect_tiled();
}

TEST_F(MapCells, ACellMissingFromGeoDbIsCachedEmpty) {
  write_world({3}, 3);
  map_buffers_init(MAP_RECORD_CAPACITY);
  EXPECT_EQ(find_cell(999), 0);
  EXPECT_EQ(map_cache.directory[0].count, 0);
  // Later frames do not search the files again.
  std::fclose(db_files.geo);
  db_files.geo = nullptr;
  find_cell(1);
  EXPECT_EQ(find_cell(999), 1);
  EXPECT_EQ(map_cache.cell_count, 2);
}

TEST_F(MapCells, DamagedFilesGiveTheRecordsTheyHold) {
  // Cell 1 promises 10 records of which map.db holds 4; cell 2 lies wholly past its end;
  // geo.db ends in half a record.
  write_world({10, 5}, 4);
  write_file(dir_ / "geo.db", read_file(dir_ / "geo.db") + "\x03\0\0");
  hold_file(db_files.geo, dir_ / "geo.db", read_file(dir_ / "geo.db"));
  map_buffers_init(MAP_RECORD_CAPACITY);
  EXPECT_EQ(map_cache.index_count, 2);
  find_cell(1);
  EXPECT_EQ(map_cache.directory[0].count, 4);
  find_cell(2);
  EXPECT_EQ(map_cache.directory[0].count, 0);
  find_cell(3);
  expect_tiled();
  EXPECT_EQ(map_cache.records_used, 4);
}

// As a database on the card is: written long before (a file changed within the last
// second is always read from the disk).
void settle(const std::filesystem::path& path, int minutes_ago) {
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(minutes_ago));
}

std::string idents_cached() {
  std::string idents;
  for (int k = 0; k < map_cache.records_used; ++k) idents += std::string(map_cache.records[k].ident, 5) + "|";
  return idents;
}

// A view holding more than the buffer drops cells in load order and loads them again in
// every frame; the second time they come from memory, and a map.db changed in place is
// read afresh.
TEST_F(MapCells, CellsLoadedAgainComeFromMemoryUntilTheFileChanges) {
  write_world({200, 200, 200, 200}, 800);
  settle(dir_ / "geo.db", 60);
  settle(dir_ / "map.db", 60);
  map_buffers_init(MAP_RECORD_CAPACITY);
  const auto frame = [] {
    look_at_held_files();
    for (std::uint32_t key = 1; key <= 4; ++key) find_cell(key);
  };
  frame();
  EXPECT_EQ(keys(), (std::vector<std::uint32_t>{4, 3}));
  const unsigned long reads = pal::read_at_calls();
  frame();
  frame();
  EXPECT_EQ(pal::read_at_calls(), reads) << "no read in a frame whose cells were read before";
  EXPECT_EQ(keys(), (std::vector<std::uint32_t>{4, 3}));
  expect_tiled();
  EXPECT_EQ(idents_cached().substr(0, 6), "VOR  |");

  std::vector<MapRecord> changed;
  for (int k = 0; k < 800; ++k) changed.push_back(map_record(4, "NEW"));
  write_file(dir_ / "map.db", record_bytes(changed));  // in place: the held file sees it
  settle(dir_ / "map.db", 30);
  frame();
  EXPECT_EQ(idents_cached().substr(0, 6), "NEW  |");
  EXPECT_GT(pal::read_at_calls(), reads);
}

TEST_F(MapCells, ACellLargerThanTheBufferIsAnOverload) {
  write_world({501}, 501);
  map_buffers_init(MAP_RECORD_CAPACITY);
  EXPECT_EXIT(run_to_fatal_box([] { find_cell(1); }), ::testing::ExitedWithCode(1), "MAP BUFFER OVERLOAD");
}

// At a take-off with the map at a scale that skips the map data, the pass runs at 5 nm
// around the aircraft to find the airport it left; the scale and the clip come back.
TEST_F(MapCells, TheTakeoffRefreshFindsTheNearestAirportAt5Nm) {
  const std::uint32_t key = cell_key(lat_cell_of(0), lon_cell_of(0));
  hold_file(db_files.geo, dir_ / "geo.db", record_bytes(std::vector<GeoRecord>{{key, 2, 0}}));
  hold_file(db_files.map, dir_ / "map.db",
            record_bytes(std::vector<MapRecord>{map_record(4, "VOR", 50, 450), map_record(19, "KHOME", 100, 450)}));
  map_buffers_init(MAP_RECORD_CAPACITY);
  settings = SettingsRecord{};
  settings.aspect_ratio = 0.83;
  settings.target_only_scale_saved = 70;
  set_scale(100);
  nav_state = NavState{};
  nav_state.lat = 0.01;
  nav_state.lon = 0.01;
  gfx_set_clip(gfx_full_screen());
  refresh_nearest_airport();
  EXPECT_STREQ(nav_state.nearest_airport, "KHOME");
  EXPECT_EQ(settings.map_scale, 100);
  EXPECT_EQ(clip_window.clip_right, gfx_full_screen().clip_right);
}

std::vector<std::string> drawn_labels;
void record_label(const pal::TextTrace& t) {
  drawn_labels.emplace_back(reinterpret_cast<const char*>(t.text), static_cast<std::size_t>(t.length));
}

// Near the 180th meridian the view holds cells from both ends of the longitude range: the
// aircraft at 179.95 E flying east sees a fix at 179.85 W ahead and one at 179.93 E beside
// it, also once the demonstration aircraft's longitude has run past -180.
TEST_F(MapCells, AViewAcrossThe180thMeridianDrawsBothSides) {
  const std::uint16_t lat_cell = lat_cell_of(-16 * 36000 - 27000);
  const std::uint16_t west_side = lon_cell_of(179 * 36000 + 27000);   // 179.5 W to 180
  const std::uint16_t east_side = lon_cell_of(-179 * 36000 - 27000);  // 180 to 179.5 E
  ASSERT_LT(east_side, west_side);
  hold_file(db_files.geo, dir_ / "geo.db",
            record_bytes(std::vector<GeoRecord>{{cell_key(lat_cell, east_side), 1, 0}, {cell_key(lat_cell, west_side), 1, 1}}));
  // Each fix placed from its cell's corner (16.5 S, and 179.5 E or 179.5 W).
  hold_file(db_files.map, dir_ / "map.db",
            record_bytes(std::vector<MapRecord>{map_record(129, "EASTS", 2500, 900), map_record(129, "WESTS", 2000, 2700)}));
  map_buffers_init(MAP_RECORD_CAPACITY);
  settings = SettingsRecord{};
  settings.aspect_ratio = 0.83;
  settings.declutter = 0;
  set_scale(60);
  gfx_set_clip(gfx_map_window());
  pal::set_text_trace_listener(record_label);
  for (double lon : {-179.95, -180.05}) {
    nav_state = NavState{};
    nav_state.lat = -16.75;
    nav_state.lon = lon;
    nav_state.track = 90;
    nav_state.map_track = 90;  // moving: the map is up the track
    compute_view_box();
    drawn_labels.clear();
    map_data_pass(160, 199, nav_state.lat, nav_state.lon, nav_state.track, 0);
    EXPECT_EQ(drawn_labels, (std::vector<std::string>{"EASTS", "WESTS"})) << "aircraft at " << lon;
  }
  pal::set_text_trace_listener(nullptr);
}

}  // namespace
