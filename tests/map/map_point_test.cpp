// One map feature and the targets: symbols and labels by type and declutter word, the
// nearest airport, and the second pass for targets that map.db lacks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/settings.h"
#include "map/declutter.h"
#include "map/display_state.h"
#include "map/gfx/gfx.h"
#include "map/map_data.h"
#include "map/map_targets.h"
#include "map/map_view.h"
#include "nav/nav_state.h"
#include "nav/targets.h"
#include "plan/flight_plan.h"
#include "platform/profile.h"
#include "platform/text_trace.h"

namespace {

std::vector<std::string> labels;
void record_label(const pal::TextTrace& t) {
  labels.push_back(std::string(reinterpret_cast<const char*>(t.text), static_cast<std::size_t>(t.length)) + " " +
                   std::to_string(t.row) + " " + std::to_string(t.col));
}

class MapPoint : public ::testing::Test {
 protected:
  void SetUp() override {
    settings = SettingsRecord{};
    settings.aspect_ratio = 0.83;
    settings.declutter = 0xFFFF & ~declutter_bit::TARGET_ONLY;
    set_scale(30);
    ref_line.ref_type = ' ';
    flight_plan.count = 0;
    active_leg = ActiveLeg{};
    info_waypoint = InfoWaypoint{};
    vnav_target = VnavTarget{};
    nav_state = NavState{};
    gfx_set_clip(gfx_map_window());
    labels.clear();
    pal::set_text_trace_listener(record_label);
  }
  void TearDown() override {
    pal::set_text_trace_listener(nullptr);
    set_machine(machine_profile_100);
  }
  double best_ = 100000.0;
};

TEST_F(MapPoint, LabelsSitBesideNavaidsAndBelowAirports) {
  struct Case {
    std::uint8_t type;
    const char* ident;
    const char* label_100;  // at a point (100, 200)
    const char* label_95;   // at a point (60, 70)
  };
  const Case cases[] = {
      {1, "ND   ", "ND 100 212", "ND 60 80"},       {2, "DM   ", "DM 100 212", "DM 60 80"},
      {5, "TWV  ", "TWV 100 212", "TWV 60 80"},    {130, "ALPHA", "ALPHA 100 212", "ALPHA 60 80"},
      {18, "KTWR ", "KTWR 110 188", "KTWR 68 58"}, {32, "KMIL ", "KMIL 110 188", "KMIL 68 58"},
      {12, "B1   ", "B1 108 194", "B1 68 64"},     {0, "*HOME", "*HOME 110 185", "*HOME 68 55"},
  };
  for (const Case& c : cases) {
    set_machine(machine_profile_100);
    gfx_set_clip(gfx_map_window());
    labels.clear();
    draw_map_point(160, 199, 100, 200, c.type, c.ident, best_, false);
    EXPECT_EQ(labels, std::vector<std::string>{c.label_100}) << c.ident;
    set_machine(machine_profile_95);
    gfx_set_clip(gfx_map_window());
    labels.clear();
    draw_map_point(110, 77, 60, 70, c.type, c.ident, best_, false);
    EXPECT_EQ(labels, std::vector<std::string>{c.label_95}) << c.ident << " on the 95LX";
  }
}

TEST_F(MapPoint, TheDeclutterWordHidesAllButTargetsAndIntersections) {
  settings.declutter = declutter_bit::AIRPORT | declutter_bit::VOR;  // symbols without idents
  draw_map_point(160, 199, 100, 200, 18, "KTWR ", best_, false);
  draw_map_point(160, 199, 100, 200, 4, "PLN  ", best_, false);
  draw_map_point(160, 199, 100, 200, 1, "ND   ", best_, false);    // NDBs off: nothing
  draw_map_point(160, 199, 100, 200, 1, "ND   ", best_, true);     // but a target is drawn
  draw_map_point(160, 199, 100, 200, 131, "ALPHA", best_, false);  // intersections always
  EXPECT_EQ(labels, (std::vector<std::string>{"ND 100 212", "ALPHA 100 212"}));
}

// A point in the band just outside the map window (rows 1 to 198, columns 1 to 399) is
// drawn only as far as its symbol or label reaches into the window; every label is still
// told to the trace, as every text drawn is.
TEST_F(MapPoint, APointJustOutsideTheWindowIsDrawnAsFarAsItReachesIn) {
  draw_map_point(160, 199, 100, 405, 4, "RIGHT", best_, false);  // label beyond the right edge
  draw_map_point(160, 199, 100, -8, 4, "LEFT ", best_, false);   // label inside
  draw_map_point(160, 199, 206, 200, 19, "KLOW ", best_, false);  // label below the bottom
  draw_map_point(160, 199, -6, 200, 19, "KTOP ", best_, false);   // label inside
  EXPECT_EQ(labels, (std::vector<std::string>{"RIGHT 100 417", "LEFT 100 4", "KLOW 216 188", "KTOP 4 188"}));
  EXPECT_STREQ(nav_state.nearest_airport, "KLOW ") << "an airport out of the window still counts";
}

TEST_F(MapPoint, The95LXPlanViewShowsTargetsAndVorsAlone) {
  set_machine(machine_profile_95);
  gfx_set_clip(gfx_map_window());
  map_pass_plan_view = true;
  draw_map_point(110, 77, 60, 70, 18, "KTWR ", best_, false);  // not a target: not shown
  draw_map_point(110, 77, 60, 70, 130, "ALPHA", best_, false);
  draw_map_point(110, 77, 60, 70, 6, "TAC  ", best_, false);
  draw_map_point(110, 77, 60, 70, 18, "KSML ", best_, true);
  map_pass_plan_view = false;
  EXPECT_EQ(labels, (std::vector<std::string>{"TAC 68 61", "KSML 68 58"}));
}

TEST_F(MapPoint, EveryAirportCountsForTheNearestDrawnOrNot) {
  settings.declutter = 0;
  draw_map_point(160, 199, 400, 199, 19, "KFAR ", best_, false);  // far outside the window
  EXPECT_STREQ(nav_state.nearest_airport, "KFAR ");
  draw_map_point(160, 199, 150, 180, 4, "VOR  ", best_, false);  // a VOR does not count
  EXPECT_STREQ(nav_state.nearest_airport, "KFAR ");
  // 30 rows up is 36 columns' worth at aspect 0.83: nearer than 40 columns across.
  draw_map_point(160, 199, 160, 239, 32, "KEAST", best_, false);
  draw_map_point(160, 199, 130, 199, 18, "KNRTH", best_, false);
  EXPECT_STREQ(nav_state.nearest_airport, "KNRTH");
  EXPECT_TRUE(labels.empty());
}

TEST_F(MapPoint, ARunwayLineStandsForItsAirport) {
  ref_line.ref_type = 'R';
  std::memcpy(ref_line.ref_ident, "KTWR ", 6);
  draw_map_point(160, 199, 100, 200, 18, "KTWR ", best_, true);
  EXPECT_TRUE(labels.empty());
  EXPECT_STREQ(nav_state.nearest_airport, "KTWR ");
}

TEST_F(MapPoint, TheSecondPassDrawsTargetsMapDbLackedOnce) {
  // The plan's second entry is also the CDI's TO waypoint; nothing came from map.db.
  flight_plan.count = 2;
  flight_plan.entries[0] = FlightPlanEntry{};
  std::memcpy(flight_plan.entries[0].ident, "KTWR ", 6);
  flight_plan.entries[0].type = 18;
  flight_plan.entries[1] = flight_plan.entries[0];
  std::memcpy(flight_plan.entries[1].ident, "TWV  ", 6);
  flight_plan.entries[1].type = 5;
  flight_plan.entries[1].lat = 1.0 / 6;  // 10 nm north of the aircraft at 0, 0
  std::memcpy(active_leg.to_ident, "TWV  ", 6);
  active_leg.to_lat = flight_plan.entries[1].lat;
  active_leg.to_type = 5;
  clear_target_marks();
  place_special_points(160, 199, 0.0, 0.0, 0.0, 0);
  EXPECT_EQ(labels, (std::vector<std::string>{"KTWR 170 187", "TWV 94 211"}));
  EXPECT_NEAR(flight_plan.entries[1].cum_dist, 10.0, 0.01);
  EXPECT_EQ(flight_plan.entries[1].map_x, 94);
  EXPECT_EQ(flight_plan.entries[1].map_y, 199);
  EXPECT_EQ(active_leg.to_placed, 1);
  EXPECT_NEAR(active_leg.to_dist, 10.0, 0.01);
  EXPECT_EQ(active_leg.to_row, 94);
}

}  // namespace
