// The planned legs: distance, course and the wind triangle, worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "app/settings.h"
#include "support/tolerance.h"
#include "plan/flight_plan.h"

namespace {

void set_entry(int k, double lat, double lon) {
  FlightPlanEntry& e = flight_plan.entries[k];
  std::memset(&e, 0, sizeof e);
  std::snprintf(e.ident, sizeof e.ident, "P%-4d", k);
  e.lat = lat;
  e.lon = lon;
}

// A leg of 60 nm: due north from the equator, or due east along it.
void one_leg(bool north) {
  flight_plan.count = 2;
  set_entry(0, 0, 0);
  set_entry(1, north ? 1 : 0, north ? 0 : -1);
}

TEST(PlanLegs, WindTriangle) {
  struct Case {
    const char* why;
    bool north;
    double tas, wind_speed, wind_dir;
    double ground_speed, heading, minutes;
  };
  const Case cases[] = {
      {"TAS 0 flies at 100 kt", true, 0, 0, 0, 100, 0, 36},
      {"calm", false, 120, 0, 0, 120, 90, 30},
      {"headwind on the nose: GS = TAS - wind", false, 100, 20, 90, 80, 90, 45},
      {"tailwind", false, 100, 20, 270, 120, 90, 30},
      // A = 270 deg: W = asin(-50/100) = -30 deg, GS = 100 cos 30 = 86.60.
      {"crosswind from the left", true, 100, 50, 270, 86.6025, 330, 41.569},
      // A = 90 deg: W = asin(20/100) = 11.537 deg, GS = 100 cos W = 97.98.
      {"crosswind from the right", true, 100, 20, 90, 97.9796, 11.537, 36.742},
      // More crosswind than airspeed: the course cannot be held.
      {"no solution: full crab, no ground speed", true, 40, 50, 270, 0, 270, 0},
      {"headwind above TAS: no ground speed", false, 100, 120, 90, 0, 90, 0},
      {"headwind equal to TAS", false, 100, 100, 90, 0, 90, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    settings.planned_tas = c.tas;
    settings.planned_wind_speed = c.wind_speed;
    settings.planned_wind_dir = c.wind_dir;
    one_leg(c.north);
    compute_legs();
    const FlightPlanEntry& leg = flight_plan.entries[0];
    EXPECT_TRUE(dist_near(leg.leg_dist, 60.0, 0.01));
    EXPECT_TRUE(angle_near(leg.leg_course, c.north ? 0 : 90, 0.06));
    EXPECT_NEAR(leg.leg_ground_speed, c.ground_speed, 0.1);
    EXPECT_TRUE(angle_near(leg.leg_heading, c.heading, 0.1));
    EXPECT_GE(leg.leg_heading, 0.0);
    EXPECT_LT(leg.leg_heading, 360.0);
    EXPECT_NEAR(leg.leg_time, c.minutes, 0.05);
    EXPECT_TRUE(std::isfinite(leg.cum_time));
    EXPECT_DOUBLE_EQ(leg.cum_dist, leg.leg_dist);
  }
}

TEST(PlanLegs, TotalsRunAlongThePlan) {
  settings.planned_tas = 120;
  settings.planned_wind_speed = 0;
  settings.planned_wind_dir = 0;
  flight_plan.count = 3;
  set_entry(0, 0, 0);
  set_entry(1, 0, -1);
  set_entry(2, 1, -1);
  flight_plan.entries[2].cum_dist = 7.0;  // the map's distance from the aircraft
  compute_legs();
  EXPECT_TRUE(dist_near(flight_plan.entries[1].cum_dist, 120.0, 0.05));
  EXPECT_NEAR(flight_plan.entries[1].cum_time, 60.0, 0.05);
  EXPECT_TRUE(angle_near(flight_plan.entries[1].leg_course, 0, 0.06));
  // The last entry has no leg: its values are left alone.
  EXPECT_EQ(flight_plan.entries[2].cum_dist, 7.0);
  EXPECT_EQ(flight_plan.entries[2].leg_time, 0.0);
}

TEST(PlanLegs, ShortPlansHaveNoLegs) {
  for (int count : {0, 1}) {
    flight_plan.count = static_cast<std::int16_t>(count);
    set_entry(0, 0, 0);
    flight_plan.entries[0].cum_dist = 5.0;
    compute_legs();
    EXPECT_EQ(flight_plan.entries[0].cum_dist, 5.0);
    EXPECT_EQ(flight_plan.entries[0].leg_dist, 0.0);
  }
}

}  // namespace
