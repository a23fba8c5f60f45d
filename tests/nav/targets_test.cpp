// The active leg along the flight plan.
#include <gtest/gtest.h>

#include <cstring>

#include "nav/targets.h"
#include "support/tolerance.h"
#include "plan/flight_plan.h"

namespace {

// A plan of n entries A, B, C, ... along the equator, 1 degree apart to the east.
void set_plan(int n) {
  flight_plan.count = static_cast<std::int16_t>(n);
  for (int k = 0; k < n; ++k) {
    FlightPlanEntry& e = flight_plan.entries[k];
    std::memset(&e, 0, sizeof e);
    std::snprintf(e.ident, sizeof e.ident, "%c    ", 'A' + k);
    e.lat = 0;
    e.lon = -k;
    e.wp_index = static_cast<std::uint16_t>(100 + k);
    e.type = static_cast<std::uint8_t>(10 + k);
    e.mag_var = static_cast<std::int16_t>(-k);
  }
}

TEST(ActiveLeg, MovesAlongThePlan) {
  struct Case {
    const char* why;
    int plan;
    int leg_index;
    const char* to_ident;  // before the call
    int step;
    int new_index;
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      {"start of a plan", 4, 0, "", 1, 1, "A    ", "B    "},
      {"sequencing", 4, 1, "B    ", 1, 2, "B    ", "C    "},
      {"held at the last leg", 4, 3, "D    ", 1, 3, "C    ", "D    "},
      {"search by to_ident, whatever the index", 4, 0, "C    ", 1, 3, "C    ", "D    "},
      {"to_ident not in the plan", 4, 1, "X    ", 1, 2, "B    ", "C    "},
      {"step back", 4, 3, "D    ", -1, 2, "B    ", "C    "},
      {"step back never searches and stops at 1", 4, 1, "B    ", -1, 1, "A    ", "B    "},
      {"an index from a longer plan is held", 3, 10, "", -1, 2, "B    ", "C    "},
      {"two entries", 2, 0, "", 1, 1, "A    ", "B    "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    set_plan(c.plan);
    active_leg.leg_index = static_cast<std::uint16_t>(c.leg_index);
    std::snprintf(active_leg.to_ident, sizeof active_leg.to_ident, "%s", c.to_ident);
    active_leg.obs_mode = 1;
    set_active_leg(static_cast<std::int16_t>(c.step));
    EXPECT_EQ(active_leg.leg_index, c.new_index);
    EXPECT_STREQ(active_leg.from_ident, c.from);
    EXPECT_STREQ(active_leg.to_ident, c.to);
    EXPECT_EQ(active_leg.obs_mode, 0);
    const FlightPlanEntry& from = flight_plan.entries[c.new_index - 1];
    const FlightPlanEntry& to = flight_plan.entries[c.new_index];
    EXPECT_EQ(active_leg.from_rec, from.wp_index);
    EXPECT_EQ(active_leg.to_rec, to.wp_index);
    EXPECT_EQ(active_leg.to_type, to.type);
    EXPECT_EQ(active_leg.from_mag_var, from.mag_var);
    EXPECT_DOUBLE_EQ(active_leg.to_lon, to.lon);
  }
}

TEST(ActiveLeg, LegLengthAndCourses) {
  set_plan(3);
  active_leg.leg_index = 0;
  active_leg.to_ident[0] = '\0';
  set_active_leg(1);
  EXPECT_TRUE(dist_near(active_leg.leg_dist, 60.0, 0.01));
  // Along the equator: due east out and due west back.
  EXPECT_TRUE(angle_near(active_leg.leg_course, 90, 0.001));
  EXPECT_TRUE(angle_near(active_leg.leg_back_course, 270, 0.001));
}

TEST(ActiveLeg, NoLegWithoutTwoEntries) {
  for (int n : {0, 1}) {
    set_plan(n);
    std::snprintf(active_leg.from_ident, sizeof active_leg.from_ident, "PPOS");
    std::snprintf(active_leg.to_ident, sizeof active_leg.to_ident, "A    ");
    active_leg.obs_mode = 1;
    set_active_leg(1);
    EXPECT_EQ(active_leg.from_ident[0], '\0');
    EXPECT_EQ(active_leg.to_ident[0], '\0');
    EXPECT_EQ(active_leg.obs_mode, 0);
  }
}

}  // namespace
