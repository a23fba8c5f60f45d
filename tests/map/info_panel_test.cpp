// The information panel: its headers, values and formats, the CDI needle, sequencing and
// the time texts.
#include <cstring>

#include "map/info_panel.h"
#include "nav/geodesy.h"
#include "panel_fixture.h"
#include "plan/flight_plan.h"

namespace {

void set_leg(const char* from, double from_lat, double from_lon, const char* to, double to_lat,
             double to_lon) {
  ActiveLeg& leg = active_leg;
  std::strcpy(leg.from_ident, from);
  std::strcpy(leg.to_ident, to);
  leg.from_lat = from_lat;
  leg.from_lon = from_lon;
  leg.to_lat = to_lat;
  leg.to_lon = to_lon;
  gc_dist_brg(from_lat, from_lon, to_lat, to_lon, leg.leg_dist, leg.leg_course, 99999);
  double back = 0;
  gc_dist_brg(to_lat, to_lon, from_lat, from_lon, back, leg.leg_back_course, 99999);
}

TEST_F(PanelTest, EmptyTargetsShowTheirMissingHeaders) {
  draw_panel_frame();
  EXPECT_EQ(trace.at(38, 426), "NO CDI INFO");
  EXPECT_EQ(trace.at(104, 426), "NO INFO WP");
  EXPECT_EQ(trace.at(173, 426), "NO VNAV INFO");
  EXPECT_EQ(trace.at(185, 426), "SCALE    30nm");
  // (160 / 0.83 - 5) / (198 / 30 / 0.83) = 23.6
  EXPECT_EQ(trace.at(194, 426), "COMPASS  24nm");
  EXPECT_EQ(trace.at(17, 538), "\x1a");  // the ground speed is in use
  EXPECT_EQ(trace.at(26, 538), " ");
}

TEST_F(PanelTest, TrackAndSpeedsWithTheirMissingTexts) {
  nav_state.track = 90;
  nav_state.mag_var = 15;
  nav_state.ground_speed = 0;
  nav_state.avg_ground_speed = 0;
  update_panel();
  EXPECT_EQ(trace.at(17, 426), "===");  // no magnetic track without a receiver
  EXPECT_EQ(trace.at(26, 426), " 90");
  EXPECT_EQ(trace.at(17, 554), "  0");
  EXPECT_EQ(trace.at(26, 554), "===");
  op_mode = NAV;
  nav_state.ground_speed = 1200;
  nav_state.avg_ground_speed = 95;
  update_panel();
  EXPECT_EQ(trace.at(17, 426), "105");
  EXPECT_EQ(trace.at(17, 554), "===");
  EXPECT_EQ(trace.at(26, 554), " 95");
}

TEST_F(PanelTest, TimeTextsForADistance) {
  nav_state.ground_speed = 0;
  TimeTexts t = time_texts(35);
  EXPECT_STREQ(t.ete, "=:==");
  EXPECT_STREQ(t.eta, "==:==");
  EXPECT_STREQ(t.total, "=:==");

  nav_state.ground_speed = 120;
  t = time_texts(35);  // 0.2917 h
  EXPECT_STREQ(t.ete, "0:17");
  EXPECT_STREQ(t.eta, "12:17");
  EXPECT_STREQ(t.total, "=:==");  // not airborne

  t = time_texts(1260);  // 10.5 h: no ETE, the ETA still known
  EXPECT_STREQ(t.ete, "=:==");
  EXPECT_STREQ(t.eta, "22:30");
  t = time_texts(1500);  // 12.5 h: past midnight, once reduced
  EXPECT_STREQ(t.eta, "00:30");
  t = time_texts(6000);  // 50 h: still past a day after the reduction
  EXPECT_STREQ(t.eta, "==:==");

  settings.takeoff_state = 3;
  std::strcpy(settings.auto_takeoff_time, "1130");
  t = time_texts(35);
  EXPECT_STREQ(t.total, "0:47");
  std::strcpy(settings.auto_takeoff_time, "1230");  // yesterday: across midnight
  EXPECT_STREQ(time_texts(35).total, "=:==");

  use_avg_speed = 1;
  nav_state.avg_ground_speed = 0;
  EXPECT_STREQ(time_texts(35).ete, "=:==");
}

TEST_F(PanelTest, AirTimeAndTakeoffTime) {
  update_panel();
  EXPECT_EQ(trace.at(143, 522), "12:00");
  EXPECT_EQ(trace.at(152, 522), "==:==");
  EXPECT_EQ(trace.at(161, 538), "=:==");
  settings.takeoff_state = 3;
  std::strcpy(settings.auto_takeoff_time, "1105");
  update_panel();
  EXPECT_EQ(trace.at(152, 522), "11:05");
  EXPECT_EQ(trace.at(161, 538), "0:55");
  std::strcpy(settings.auto_takeoff_time, "0130");
  update_panel();
  EXPECT_EQ(trace.at(161, 538), "=:==");  // ten hours and more
  settings.landing_state = 3;
  update_panel();
  EXPECT_EQ(trace.at(161, 538), "LAND ");
}

TEST_F(PanelTest, NeedleAndDeviationText) {
  // North-bound leg; the aircraft half a mile east of it, that is right of the course.
  set_leg("AAA", 42.0, 71.1, "BBB", 42.5, 71.0);
  // 15 nm back from BBB along the leg, then half a mile to the right of it.
  nav_state.lat = 42.5;
  nav_state.lon = 71.0;
  dead_reckon('D', nav_state.lat, nav_state.lon, 15, active_leg.leg_back_course);
  dead_reckon('D', nav_state.lat, nav_state.lon, 0.5, active_leg.leg_course + 90);
  active_leg.to_dist = 15;
  const double x = cross_track_nm(nav_state.lat, nav_state.lon, 42.5, 71.0,
                                  active_leg.leg_back_course);
  EXPECT_NEAR(x, -0.5, 0.01);
  const int needle = cdi_needle_col(x);
  EXPECT_TRUE(needle == 518 - 49 || needle == 518 - 50) << needle;
  update_panel();
  EXPECT_EQ(trace.at(65, 582), "0.5");
  EXPECT_EQ(trace.at(38, 426), "AAA");
  EXPECT_EQ(trace.at(38, 538), "BBB");

  EXPECT_EQ(cdi_needle_col(-12), 518 - 99);  // at the stop
  EXPECT_EQ(cdi_needle_col(12), 518 + 99);
  dead_reckon('D', nav_state.lat, nav_state.lon, 12.5, active_leg.leg_course - 90);  // 12 nm left
  update_panel();
  EXPECT_EQ(trace.at(65, 426), "10+");
}

TEST_F(PanelTest, NoLegNoCdiValues) {
  update_panel();
  EXPECT_EQ(trace.at(47, 426), "(none)");
  active_leg.obs_mode = 1;
  std::strcpy(active_leg.to_ident, "BBB");
  active_leg.obs_course = 270;
  draw_cdi_header();
  update_panel();
  EXPECT_EQ(trace.at(38, 426), "BBB");
  EXPECT_EQ(trace.at(38, 516), "270");
  EXPECT_EQ(trace.at(47, 426), "===");
  EXPECT_EQ(trace.at(47, 538), "====");
}

// A plan of three waypoints 1.5 nm apart, flown north.
class Sequencing : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    flight_plan = FlightPlan{};
    const char* idents[] = {"AAA  ", "BBB  ", "CCC  "};
    for (int k = 0; k < 3; ++k) {
      FlightPlanEntry& e = flight_plan.entries[k];
      std::memcpy(e.ident, idents[k], 5);
      e.lat = 42.0 + k * 1.5 / 60;
      e.lon = 71.0;
    }
    flight_plan.count = 3;
    active_leg.leg_index = 0;
    set_active_leg(1);
  }
  // The aircraft on the course line, dist_nm north of AAA.
  void fly_to(double dist_nm) {
    nav_state.lat = 42.0 + dist_nm / 60;
    nav_state.lon = 71.0;
    gc_dist_brg(nav_state.lat, nav_state.lon, active_leg.to_lat, active_leg.to_lon,
                active_leg.to_dist, active_leg.to_brg, 9999);
    update_panel();
  }
};

TEST_F(Sequencing, AShortLegSequencesOnceFartherThanItsLength) {
  ASSERT_STREQ(active_leg.to_ident, "BBB  ");
  fly_to(0.2);
  fly_to(1.4);
  fly_to(1.6);  // past BBB, 0.1 nm from it
  EXPECT_STREQ(active_leg.to_ident, "BBB  ");
  fly_to(3.05);  // 1.55 nm past BBB, under 2 nm
  EXPECT_STREQ(active_leg.to_ident, "CCC  ");
  EXPECT_NEAR(active_leg.to_dist, 0.05, 1e-6);  // measured to the new TO at once
}

TEST_F(Sequencing, AShortLegStaysWhileTheAircraftHasNotLeftFrom) {
  fly_to(-0.1);  // behind AAA: 1.6 nm from BBB
  fly_to(0.0);
  fly_to(-1e-9);
  EXPECT_STREQ(active_leg.to_ident, "BBB  ");
}

TEST_F(Sequencing, ALegOfNoLengthSequencesOnceTheAircraftMovesOff) {
  flight_plan.entries[1].lat = flight_plan.entries[0].lat;  // BBB on AAA
  active_leg = ActiveLeg{};
  set_active_leg(1);
  fly_to(0.0);
  EXPECT_STREQ(active_leg.to_ident, "BBB  ");
  fly_to(0.1);
  EXPECT_STREQ(active_leg.to_ident, "CCC  ");
}

TEST_F(Sequencing, ALongLegSequencesWhenTheToWaypointIsPassed) {
  flight_plan.entries[1].lat = 42.5;  // AAA to BBB: 30 nm
  flight_plan.entries[2].lat = 43.0;
  active_leg = ActiveLeg{};
  set_active_leg(1);
  fly_to(29.0);
  EXPECT_STREQ(active_leg.to_ident, "BBB  ");
  fly_to(30.2);
  EXPECT_STREQ(active_leg.to_ident, "CCC  ");
}

TEST_F(Sequencing, NoSequencingWhenSwitchedOff) {
  settings.auto_sequence = 'N';
  fly_to(3.05);
  EXPECT_STREQ(active_leg.to_ident, "BBB  ");
}

TEST_F(PanelTest, TheNarrowScreenDrawsAtItsOwnPoints) {
  use_machine(machine_profile_95);
  draw_panel_frame();
  EXPECT_EQ(trace.at(22, 156), "NO CDI INFO");
  EXPECT_EQ(trace.at(114, 156), "SCALE    30NM");
}

}  // namespace

namespace {

bool lit(int row, int col) {
  const int offset = (row % 2 ? 8192 + (row - 1) / 2 * 80 : row / 2 * 80) + col / 8;
  return (gfx_frame_image()[offset] >> (7 - col % 8)) & 1;
}

TEST_F(PanelTest, TrendMarkerLeadsTheNeedle) {
  // On a north-bound course, heading 30 degrees right of it at 120 kt.
  set_leg("AAA", 41.5, 71.0, "BBB", 42.5, 71.0);
  nav_state.lat = 42.0;
  nav_state.lon = 71.0;
  nav_state.track = 30;
  nav_state.ground_speed = 120;
  active_leg.to_dist = 30;
  update_panel();
  const int needle =
      cdi_needle_col(cross_track_nm(42.0, 71.0, 42.5, 71.0, active_leg.leg_back_course));
  auto heads_at = [](int col) { return lit(54, col) && lit(56, col - 2) && lit(56, col + 2); };
  EXPECT_TRUE(heads_at(needle));
  // In 30 s the aircraft is a mile on, half a mile right of the course: the marker
  // stands about 49 pixels left of the needle.
  std::strcpy(settings.trend_lead_time, "030");
  update_panel();
  int trend = -1;
  for (int col = 419; col < needle - 10; ++col)
    if (heads_at(col)) trend = col;
  EXPECT_NEAR(trend, needle - 49, 5);
}

TEST_F(PanelTest, RequiredAltitudeOfTheVnavTarget) {
  settings.vnav_descent_angle = 3;
  settings.vnav_climb_angle = 3;
  VnavTarget& v = vnav_target;
  v.vnav_active = true;
  v.vnav_target_alt = 5000;
  v.vnav_dist = 10;
  v.vnav_fresh = true;
  v.vnav_mode = 'D';
  update_panel();
  EXPECT_EQ(trace.at(173, 522), " 8184");  // 10 nm x tan 3 degrees above 5000 ft
  v.vnav_mode = 'C';
  update_panel();
  EXPECT_EQ(trace.at(173, 522), " 1816");
  v.vnav_dist = 50;  // far below the ground: no number cut to five characters
  update_panel();
  EXPECT_EQ(trace.at(173, 522), "=====");
  v.vnav_target_alt = -1;
  v.vnav_dist = 1;
  update_panel();
  EXPECT_EQ(trace.at(173, 522), "=====");
}

TEST_F(PanelTest, InformationWaypointValues) {
  std::strcpy(info_waypoint.info_ident, "TWV  ");
  info_waypoint.info_lat = 42.5;
  info_waypoint.info_lon = 71.0;
  nav_state.ground_speed = 120;
  draw_info_header();
  update_panel();
  EXPECT_EQ(trace.at(104, 442), "TWV  ");
  EXPECT_EQ(trace.at(113, 426), "  0");
  EXPECT_EQ(trace.at(113, 506), "  30.0");
  EXPECT_EQ(trace.at(122, 426), "0:15");
  EXPECT_EQ(trace.at(122, 522), "12:15");
  EXPECT_EQ(trace.at(131, 538), "=:==");
}

}  // namespace
