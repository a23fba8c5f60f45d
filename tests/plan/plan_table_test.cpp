// The row texts of the plan table in both views, drawn from a plan set up by hand.
#include <gtest/gtest.h>

#include <cstring>

#include "plan/flight_plan.h"
#include "plan/plan_table.h"
#include "support/test_host.h"
#include "ui/screen.h"

namespace {

FlightPlanEntry entry(const char* ident, std::int16_t mag_var, std::uint8_t type) {
  FlightPlanEntry e{};
  std::snprintf(e.ident, sizeof e.ident, "%-5.5s", ident);
  e.mag_var = mag_var;
  e.type = type;
  return e;
}

void set_leg(FlightPlanEntry& e, double gs, double course, double dist, double time, double cum_dist,
             double cum_time) {
  e.leg_ground_speed = gs;
  e.leg_course = course;
  e.leg_dist = dist;
  e.leg_time = time;
  e.cum_dist = cum_dist;
  e.cum_time = cum_time;
}

class PlanTable : public ::testing::Test {
 protected:
  void SetUp() override {
    set_video_mode(7);
    FlightPlan& p = flight_plan;
    p.count = 4;
    p.entries[0] = entry("KBOS", 0, 18);
    set_leg(p.entries[0], 120, 5, 12, 5, 12, 5);
    p.entries[1] = entry("ALPHA", 7, 129);
    set_leg(p.entries[1], 99, 270, 152, 75.9, 164, 80.9);
    std::strcpy(p.entries[1].airway, "V1   ");
    std::strcpy(p.entries[1].airway_next, "VOR  ");
    p.entries[1].mea = 3000;
    p.entries[2] = entry("VOR", -12, 4);
    set_leg(p.entries[2], 100, 90, 6, 3.6, 170, 84.5);
    std::strcpy(p.entries[2].airway, "V1   ");
    std::strcpy(p.entries[2].airway_next, "XXXXX");  // not the next entry: no airway leg
    p.entries[3] = entry("KPVD", 14, 19);
    std::strcpy(p.entries[3].airway, "V1   ");
  }
  void TearDown() override {
    flight_plan.count = 0;
    table_view = 0;
  }
  TestHost host_;
};

TEST_F(PlanTable, GroundSpeedAndTrackView) {
  table_view = 0;
  EXPECT_EQ(draw_plan_table(0), 4);
  EXPECT_EQ(screen_row(0), " IDENT\xB3GS \xB3TTRK/MV\xB3   LEG    \xB3  TOTAL   ");
  // Track and variation without blanks, "===" for an intersection, east variation; the
  // times with a leading blank and two minute digits.
  EXPECT_EQ(screen_row(1), " KBOS \xB3" "120\xB3" "005/00W\xB3  12  0:05\xB3  12  0:05");
  EXPECT_EQ(screen_row(2), " ALPHA\xB3 99\xB3" "270/===\xB3 152  1:15\xB3 164  1:20");
  EXPECT_EQ(screen_row(3), " VOR  \xB3" "100\xB3" "090/12E\xB3   6  0:03\xB3 170  1:24");
  // The last waypoint has no leg.
  EXPECT_EQ(screen_row(4), " KPVD \xB3                                 ");
  EXPECT_EQ(screen_row(15), "F1=SAVE F2=VIEW F3=AIRWAY F4=INFO       ");
}

TEST_F(PlanTable, AirwayAndMeaView) {
  table_view = 1;
  flight_plan.entries[0].gap = 1;  // no airway leg: the gap is not shown either
  EXPECT_EQ(draw_plan_table(0), 4);
  EXPECT_EQ(screen_row(0), " IDENT\xB3 AWY \xB3 MEA \xB3   LEG    \xB3  TOTAL   ");
  EXPECT_EQ(screen_row(1), " KBOS \xB3     \xB3     \xB3  12  0:05\xB3  12  0:05");
  EXPECT_EQ(screen_row(2), " ALPHA\xB3V1   \xB3 3000\xB3 152  1:15\xB3 164  1:20");
  EXPECT_EQ(screen_row(3), " VOR  \xB3     \xB3     \xB3   6  0:03\xB3 170  1:24");
  EXPECT_EQ(screen_row(4), " KPVD \xB3                                 ");
  EXPECT_EQ(screen_row(15), "F1=SAVE F2=VIEW F3=GS&TRACK F4=INFO     ");

  flight_plan.entries[1].gap = 1;
  draw_plan_table(0);
  EXPECT_EQ(screen_row(2), " ALPHA\xB3V1   \xB3*GAP*\xB3 152  1:15\xB3 164  1:20");
}

TEST_F(PlanTable, PagesOfFourteen) {
  FlightPlan& p = flight_plan;
  p.count = 15;
  for (int k = 0; k < 15; ++k) p.entries[k] = entry(k == 14 ? "LAST" : "FIX", 0, 4);
  EXPECT_EQ(draw_plan_table(0), 14);
  EXPECT_EQ(draw_plan_table(1), 1);
  EXPECT_EQ(screen_row(1), " LAST \xB3                                 ");
  EXPECT_EQ(screen_row(2), std::string(40, ' '));
  EXPECT_EQ(draw_plan_table(2), 0);
}

}  // namespace
