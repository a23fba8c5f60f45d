// A command completed while the map data pass draws ends the frame there: the frame is
// not presented and the command runs at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/program_state.h"
#include "app/settings.h"
#include "db/map_cells.h"
#include "map/airspace.h"
#include "map/command_strip.h"
#include "map/declutter.h"
#include "map/display_state.h"
#include "map/keyboard_handler.h"
#include "map/map_data.h"
#include "map/map_files.h"
#include "map/map_mode.h"
#include "map/map_view.h"
#include "nav/nav_state.h"
#include "platform/profile.h"
#include "platform/video.h"

namespace {

// Keys one per pass of the pump, and nothing more when they are used up.
class KeysThenQuiet : public TestHost {
 public:
  void pump(bool wants_key) override {
    if (keys_left() > 0) TestHost::pump(wants_key);
  }
};

TEST(MapCycle, ACommandTypedDuringThePassEndsTheFrameUnpresented) {
  TempDir dir;
  // One cell of 200 VORs around the aircraft's corner.
  const std::uint32_t key = cell_key(lat_cell_of(0), lon_cell_of(0));
  std::vector<MapRecord> records;
  for (int k = 0; k < 200; ++k) records.push_back(map_record(4, "V", static_cast<std::uint16_t>(50 + k), 450));
  hold_file(db_files.geo, dir / "geo.db", record_bytes(std::vector<GeoRecord>{{key, 200, 0}}));
  hold_file(db_files.map, dir / "map.db", record_bytes(records));
  set_machine(machine_profile_100);
  settings = SettingsRecord{};
  settings.aspect_ratio = 0.83;
  settings.declutter = declutter_bit::VOR;
  settings.target_only_scale_saved = 70;
  map_buffers_init(MAP_RECORD_CAPACITY);
  sua_buffers(50, 350);
  set_scale(30);
  op_mode = DEMO;
  nav_state = NavState{};
  nav_state.lat = 0.01;
  nav_state.lon = 0.01;
  nav_state.fix_time = -1;
  pal::video_set_mode(machine().graphics_mode);
  use_avg_speed = 0;

  KeysThenQuiet host;
  hook_keyboard();
  set_prompt(PROMPT_COMMAND);
  host.type("K{Enter}");  // K alone: the other speed for the time estimates
  EXPECT_EQ(map_cycle(), 0);
  const std::uint8_t* shown = pal::video_memory_bytes();
  EXPECT_TRUE(std::all_of(shown, shown + machine().video_bytes, [](std::uint8_t b) { return b == 0; }))
      << "the frame was cut short and not presented";
  EXPECT_EQ(use_avg_speed, 1) << "the command ran at the end of the cycle";
  EXPECT_EQ(command_strip.cmd_ok, 0);

  // The next cycle draws and presents the whole frame.
  EXPECT_EQ(map_cycle(), 0);
  EXPECT_FALSE(std::all_of(shown, shown + machine().video_bytes, [](std::uint8_t b) { return b == 0; }));
  unhook_keyboard();
  sua_buffers(-1, -1);
  map_buffers_init(-1);
  release_held_files();
  op_mode = NONE;
}

}  // namespace
