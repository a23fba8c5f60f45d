// The plan view: the frame of a two-leg plan on the wide and the HP 95LX screens, and
// every setting it changes for the view put back afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/data_files.h"
#include "app/settings.h"
#include "map/airspace.h"
#include "map/gfx/gfx.h"
#include "map/map_data.h"
#include "map/map_program.h"
#include "map/map_view.h"
#include "nav/geodesy.h"
#include "plan/flight_plan.h"
#include "plan/plan_editor.h"
#include "platform/profile.h"
#include "platform/video.h"
#include "support/test_host.h"
#include "ui/screen.h"

namespace {

// A new plan of three waypoints typed in, then F2.
std::string plan_then_view(const char* first, const char* second, const char* third) {
  std::string keys = "fn";
  for (const char* ident : {first, second, third}) keys += std::string("{Enter}") + ident + "{Enter}{Enter}{Down}";
  return keys + "{F2}";
}

TEST(PlanView, TwoLegsRunAcrossTheScreen) {
  struct Case {
    const char* program;
    std::string keys;
    int row;       // the middle row: the route from entry 0 to the far entry
    int last_col;  // where the far entry lies: the width less the margins
  };
  const std::string two_legs = plan_then_view("KTWR", "TWV", "PLN");
  // Out to PLN and back: the view spans to PLN, the entry farthest from the first.
  const std::string round_trip = plan_then_view("KTWR", "PLN", "KTWR");
  for (const Case& c : {Case{"crv100", two_legs, 99, 625}, Case{"crv95", two_legs, 63, 227},
                        Case{"crv100", round_trip, 99, 625}}) {
    MapProgram map;
    map.settings_at(36, "100  0  0");
    map.settings_at(350, " ");  // no receiver: the HP 95LX would ask to disconnect it
    const ProgramRun r = map.run(c.keys, c.program);
    ASSERT_NE(r.last().header.find("mode=graphics"), std::string::npos) << c.program << r.transcript;
    const Frame f = frame_of(r.last());
    // The symbols of the first and the last entry; the text drawn while it waited is gone.
    EXPECT_GT(f.lit_in(c.row - 4, 6, c.row + 4, 14), 0) << c.program;
    EXPECT_GT(f.lit_in(c.row - 4, c.last_col - 4, c.row + 4, c.last_col + 4), 0) << c.program;
    EXPECT_EQ(f.lit_in(7 * 8, 5 * 8, 7 * 8 + 7, 20 * 8), 0) << c.program;
  }
}

// Notes what the view has set when it waits for its key.
class ViewHost : public TestHost {
 public:
  void pump(bool wants_key) override {
    if (wants_key && !pal::bios_key_waiting() && video_mode_during == 0) {
      video_mode_during = pal::video_mode();
      scale_during = settings.map_scale;
      layers_during = settings.declutter;
      target_only_during = settings.target_only_scale_saved;
      sua_during = sua_cache.sua_headers != nullptr;
    }
    TestHost::pump(wants_key);
  }
  int video_mode_during = 0;
  double scale_during = 0;
  std::uint16_t layers_during = 0;
  double target_only_during = -1;
  bool sua_during = false;
};

TEST(PlanView, PutsBackWhatItChanged) {
  const std::filesystem::path previous = std::filesystem::current_path();
  TempDir card;
  for (const auto& entry : std::filesystem::directory_iterator(fixture_database()))
    std::filesystem::copy_file(entry.path(), card / entry.path().filename().string());
  std::filesystem::current_path(card.path());
  for (auto [file, name] : {std::pair{&db_files.wp, "wp.db"}, {&db_files.geo, "geo.db"}, {&db_files.map, "map.db"},
                            {&db_files.sua, "sua.db"}, {&db_files.ele, "ele.db"}})
    *file = std::fopen(name, "rb");
  map_buffers_init(500);
  set_video_mode(7);
  settings.aspect_ratio = 0.83;
  settings.declutter = 0x07E3;
  settings.target_only_scale = 70;
  settings.target_only_scale_saved = 70;
  set_scale(30);
  const ClipWindow clip = gfx_map_window();
  gfx_set_clip(clip);
  {
    ViewHost host;
    flight_plan.count = 0;
    for (const char* ident : {"KTWR", "TWV", "PLN"}) {
      int rows = 0;
      ASSERT_EQ(add_waypoint(ident, 0, rows, 0, flight_plan.count), 1) << ident;
    }
    host.type("{Enter}");
    show_plan_view();
    EXPECT_EQ(host.video_mode_during, machine().graphics_mode);
    const FlightPlanEntry& a = flight_plan.entries[0];
    const FlightPlanEntry& b = flight_plan.entries[2];
    double d = 0;
    double course = 0;
    gc_dist_brg(a.lat, a.lon, b.lat, b.lon, d, course, 99999);
    EXPECT_DOUBLE_EQ(host.scale_during, d * 199 / 0.83 / 619);
    EXPECT_EQ(host.layers_during, 0x01E0);
    EXPECT_EQ(host.target_only_during, 0);
    EXPECT_TRUE(host.sua_during);
    EXPECT_EQ(host.keys_left(), 0u);
  }
  EXPECT_EQ(pal::video_mode(), machine().text_mode);
  EXPECT_EQ(settings.map_scale, 30);
  EXPECT_EQ(settings.declutter, 0x07E3);
  EXPECT_EQ(settings.target_only_scale_saved, 70);
  EXPECT_FALSE(map_pass_plan_view);
  EXPECT_EQ(sua_cache.sua_headers, nullptr);
  EXPECT_EQ(clip_window.clip_right, clip.clip_right);
  EXPECT_EQ(clip_window.clip_bottom, clip.clip_bottom);

  flight_plan.count = 0;
  map_buffers_init(-1);
  for (std::FILE** file : {&db_files.wp, &db_files.geo, &db_files.map, &db_files.sua, &db_files.ele}) {
    std::fclose(*file);
    *file = nullptr;
  }
  std::filesystem::current_path(previous);
}

}  // namespace
