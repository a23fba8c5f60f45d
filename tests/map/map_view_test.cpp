// The map projection, the derived geometry, the view box and the automatic scale.
#include <gtest/gtest.h>

#include <cmath>

#include "app/settings.h"
#include "map/gfx/gfx.h"
#include "map/map_view.h"
#include "nav/geodesy.h"
#include "nav/nav_state.h"
#include "plan/flight_plan.h"
#include "platform/profile.h"

namespace {

class MapProjection : public ::testing::Test {
 protected:
  void SetUp() override {
    set_machine(machine_profile_100);
    settings.aspect_ratio = 0.83;
    std::snprintf(settings.tca_border_scale_text, sizeof settings.tca_border_scale_text, "40");
    set_scale(30);
  }
  void TearDown() override { set_machine(machine_profile_100); }
};

TEST_F(MapProjection, SetScaleDerivesTheGeometry) {
  EXPECT_NEAR(map_view.px_per_nm, 7.952, 0.001);
  EXPECT_DOUBLE_EQ(settings.map_scale, 30);
  EXPECT_DOUBLE_EQ(gfx_aspect_ratio, 0.83);  // the map's circles and arcs
  EXPECT_NEAR(map_view.upper_corner_angle, 45.946, 0.001);
  EXPECT_NEAR(map_view.lower_corner_angle, 76.980, 0.001);
  EXPECT_NEAR(map_view.upper_corner_dist, 34.647, 0.001);
  EXPECT_NEAR(map_view.lower_corner_dist, 25.557, 0.001);
  EXPECT_EQ(map_view.tca_border_only, 0);
  set_scale(40);
  EXPECT_EQ(map_view.tca_border_only, 1);
  set_scale(39.9);
  EXPECT_EQ(map_view.tca_border_only, 0);
}

TEST_F(MapProjection, PolarToScreenAxesAndQuadrants) {
  struct Case {
    double dist, brg, up;
    int dcol, drow;
  };
  // At 30 nm: 7.952 pixels per nm across, 6.6 down.
  const Case cases[] = {
      {30, 0, 0, 0, -198},         // 30 nm ahead: 198 rows up, beyond the window's top
      {10, 90, 0, 79, 0},          // 10 nm abeam right
      {10.5, 0, 0, 0, -69},       {10.5, 360, 0, 0, -69},    {10.5, 90, 0, 83, 0},
      {10.5, 180, 0, 0, 69},      {10.5, 270, 0, -83, 0},    {10.5, 30, 0, 41, -60},
      {10.5, 135, 0, 59, 49},     {10.5, 225, 0, -59, 49},   {10.5, 315, 0, -59, -49},
      {10.5, 145, 100, 59, -49},  // relative 45
      {10.5, 10, 350, 28, -65},   // relative -340, that is 20
      {10.5, 200, 200, 0, -69},   // the up bearing lands on the vertical axis
      {10.5, 20, 200, 0, 69},     // up + 180 lands straight below
      {0, 123, 45, 0, 0},
  };
  for (const Case& c : cases) {
    const ScreenOffset o = polar_to_screen(c.dist, c.brg, c.up);
    EXPECT_EQ(o.dcol, c.dcol) << c.dist << " nm at " << c.brg << " up " << c.up;
    EXPECT_EQ(o.drow, c.drow) << c.dist << " nm at " << c.brg << " up " << c.up;
  }
  // A point too far for a 16-bit offset stays far off the window.
  EXPECT_EQ(polar_to_screen(9000, 90, 0).dcol, 32767);
  EXPECT_EQ(polar_to_screen(9000, 0, 0).drow, -32768);
}

TEST_F(MapProjection, PolarToScreenFastFromTheTable) {
  struct Case {
    std::uint16_t dist;
    std::int16_t brg, up;
    int dcol, drow;
  };
  const Case cases[] = {
      {1050, 0, 0, 0, -69},      {1050, 3600, 0, 0, -69},   {1050, 900, 0, 83, 0},
      {1050, 1800, 0, 0, 69},    {1050, 2700, 0, -83, 0},   {1050, 1350, 0, 59, 49},
      {1050, 2250, 0, -59, 49},  {1050, 3150, 0, -59, -49}, {1050, 1450, 1000, 59, -49},
      {1050, 100, 3500, 28, -65},  // relative -3400, that is 200
      {0, 1234, 450, 0, 0},
  };
  for (const Case& c : cases) {
    const ScreenOffset o = polar_to_screen_fast(c.dist, c.brg, c.up);
    EXPECT_EQ(o.dcol, c.dcol) << c.dist << " at " << c.brg << " up " << c.up;
    EXPECT_EQ(o.drow, c.drow) << c.dist << " at " << c.brg << " up " << c.up;
  }
  EXPECT_EQ(polar_to_screen_fast(1000, 900, 0).dcol, polar_to_screen(10, 90, 0).dcol);
}

TEST_F(MapProjection, GeoToScreenOnEveryMachine) {
  struct Case {
    const MachineProfile* profile;
    double aspect;
    int row, col;
  };
  // 6 nm straight ahead along the track.
  const Case cases[] = {{&machine_profile_100, 0.83, 160 - 39, 199},
                        {&machine_profile_pc, 0.425, 160 - 39, 199},
                        {&machine_profile_95, 1.27, 110 - 25, 77}};
  for (const Case& c : cases) {
    set_machine(*c.profile);
    settings.aspect_ratio = c.aspect;
    set_scale(30);
    nav_state.lat = 0;
    nav_state.lon = 0;
    nav_state.track = 90;
    nav_state.map_track = 90;  // moving: the map is up the track
    const ScreenPoint p = geo_to_screen(0, -0.1);
    EXPECT_EQ(p.row, c.row) << c.profile->program;
    EXPECT_EQ(p.col, c.col) << c.profile->program;
  }
}

TEST_F(MapProjection, ViewBoxHoldsTheFourCorners) {
  struct Case {
    const char* where;
    double lat, lon, track;
  };
  const Case cases[] = {
      {"south of the equator, east of Greenwich", -33.9, -151.2, 45},
      {"north, west", 47.5, 122.3, 300},
      {"across the equator and the prime meridian", 0.1, 0.1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    nav_state.lat = c.lat;
    nav_state.lon = c.lon;
    nav_state.track = c.track;
    nav_state.map_track = c.track;  // moving: the map is up the track
    compute_view_box();
    const double courses[4] = {c.track - map_view.upper_corner_angle, c.track + map_view.upper_corner_angle,
                               c.track + 180 - map_view.lower_corner_angle,
                               c.track + 180 + map_view.lower_corner_angle};
    const double dists[4] = {map_view.upper_corner_dist, map_view.upper_corner_dist,
                             map_view.lower_corner_dist, map_view.lower_corner_dist};
    double min_lat = 1e9, max_lat = -1e9, min_lon = 1e9, max_lon = -1e9;
    for (int k = 0; k < 4; ++k) {
      double lat = c.lat;
      double lon = c.lon;
      double course = std::fmod(courses[k] + 360, 360);
      dead_reckon('D', lat, lon, dists[k], course);
      min_lat = std::min(min_lat, lat);
      max_lat = std::max(max_lat, lat);
      min_lon = std::min(min_lon, lon);
      max_lon = std::max(max_lon, lon);
    }
    EXPECT_NEAR(map_view.view_min_lat, min_lat * 36000, 1.0);
    EXPECT_NEAR(map_view.view_max_lat, max_lat * 36000, 1.0);
    EXPECT_NEAR(map_view.view_min_lon, min_lon * 36000, 1.0);
    EXPECT_NEAR(map_view.view_max_lon, max_lon * 36000, 1.0);
    EXPECT_LT(map_view.view_min_lat, c.lat * 36000);
    EXPECT_GT(map_view.view_max_lat, c.lat * 36000);
    EXPECT_LT(map_view.view_min_lon, c.lon * 36000);
    EXPECT_GT(map_view.view_max_lon, c.lon * 36000);
  }
}

TEST_F(MapProjection, AutomaticScale) {
  struct Case {
    const MachineProfile* profile;
    double aspect;
    bool enabled;
    int entries;
    double d_first, d_last;
    double scale;
  };
  const Case cases[] = {
      {&machine_profile_100, 0.83, true, 2, 5, 50, 20},     // near the departure: vicinity
      {&machine_profile_100, 0.83, true, 2, 30, 40, 60},    // out past 10 nm: cruise
      {&machine_profile_100, 0.83, true, 2, 15, 20, 60},    // 15 nm from the first
      {&machine_profile_100, 0.83, true, 2, 50, 12, 20},    // 16.52, raised to 20
      {&machine_profile_100, 0.83, true, 2, 100, 10, 20},   // 13.27, raised to 20
      {&machine_profile_100, 0.83, true, 2, 100, 40, 55.0818},
      {&machine_profile_100, 0.83, true, 2, 300, 200, 60},  // cut to cruise
      {&machine_profile_95, 1.27, true, 2, 100, 40, 52.8625},
      {&machine_profile_100, 0.83, false, 2, 5, 50, 30},    // off: the scale stays
      {&machine_profile_100, 0.83, true, 0, 5, 50, 30},     // no plan
  };
  for (const Case& c : cases) {
    set_machine(*c.profile);
    settings.aspect_ratio = c.aspect;
    settings.auto_scale = c.enabled ? 1 : 0;
    settings.cruise_after = 10;
    settings.cruise_scale = 60;
    settings.vicinity_scale = 20;
    set_scale(30);
    flight_plan.count = static_cast<std::int16_t>(c.entries);
    flight_plan.entries[0].cum_dist = c.d_first;
    flight_plan.entries[1].cum_dist = c.d_last;
    auto_scale_step();
    EXPECT_NEAR(settings.map_scale, c.scale, 1e-4) << c.d_first << " " << c.d_last;
    EXPECT_NEAR(map_view.px_per_nm, map_geometry().window_rows / settings.map_scale / c.aspect, 1e-9);
  }
}

}  // namespace
