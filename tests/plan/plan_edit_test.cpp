// Inserting, deleting, reversing and adding entries.
#include <gtest/gtest.h>

#include <cstring>

#include "plan/flight_plan.h"
#include "plan/plan_world.h"

namespace {

using Idents = std::vector<std::string>;

// A plan of "IDENT/AIRWAY" items; the airway part may be missing.
void set_plan(const Idents& items) {
  flight_plan.count = static_cast<std::int16_t>(items.size());
  for (std::size_t k = 0; k < items.size(); ++k) {
    FlightPlanEntry& e = flight_plan.entries[k];
    std::memset(&e, 0, sizeof e);
    const std::size_t slash = items[k].find('/');
    std::snprintf(e.ident, sizeof e.ident, "%-5.5s", items[k].substr(0, slash).c_str());
    if (slash != std::string::npos)
      std::snprintf(e.airway, sizeof e.airway, "%-5.5s", items[k].substr(slash + 1).c_str());
    e.lat = static_cast<double>(k);
    e.leg_dist = e.cum_dist = e.leg_time = 10.0 + static_cast<double>(k);
    e.mea = 1000;
    e.gap = 1;
  }
}

TEST(PlanEdit, InsertSlotOpensAnEmptyEntry) {
  struct Case {
    int index;
    Idents after;
  };
  const Case cases[] = {{0, {"", "A", "B", "C"}}, {1, {"A", "", "B", "C"}}, {3, {"A", "B", "C", ""}}};
  for (const Case& c : cases) {
    set_plan({"A", "B/V1", "C/V1"});
    insert_slot(c.index);
    EXPECT_EQ(plan_idents(), c.after) << c.index;
    const FlightPlanEntry& e = flight_plan.entries[c.index];
    EXPECT_EQ(e.airway[0], '\0');
    EXPECT_EQ(e.mea, 0);
    EXPECT_EQ(e.gap, 0);
    if (c.index > 0) {
      // The leg into the new entry is not known yet.
      const FlightPlanEntry& before = flight_plan.entries[c.index - 1];
      EXPECT_EQ(before.leg_dist, 0.0);
      EXPECT_EQ(before.cum_dist, 0.0);
      EXPECT_EQ(before.leg_time, 0.0);
    }
    // A moved entry keeps everything.
    if (c.index < 3) {
      EXPECT_EQ(flight_plan.entries[c.index + 1].leg_dist, 10.0 + c.index);
    }
  }
  set_plan(Idents(20, "A"));
  insert_slot(5);  // a full plan takes no more
  EXPECT_EQ(flight_plan.count, 20);
}

TEST(PlanEdit, DeletingAnAirwayFixRemovesTheWholeAirway) {
  const Idents plan = {"HOME", "VA/V1", "VB/V1", "VC/V1", "FAR", "ZA/Z9", "ZB/Z9", "VD/V1", "VE/V1"};
  struct Case {
    int index;
    Idents after;
  };
  const Case cases[] = {
      {2, {"HOME", "FAR", "ZA", "ZB"}},  // every V1 stretch, entry and exit fixes included
      {1, {"HOME", "FAR", "ZA", "ZB"}},
      {5, {"HOME", "VA", "VB", "VC", "FAR", "VD", "VE"}},
      {0, {"VA", "VB", "VC", "FAR", "ZA", "ZB", "VD", "VE"}},  // no airway: that entry alone
      {9, {"HOME", "VA", "VB", "VC", "FAR", "ZA", "ZB", "VD", "VE"}},  // beyond the end
  };
  for (const Case& c : cases) {
    set_plan(plan);
    delete_entry(c.index);
    EXPECT_EQ(plan_idents(), c.after) << c.index;
  }
}

TEST(PlanEdit, ReversePlan) {
  const Idents cases[] = {{}, {"A"}, {"A", "B"}, {"A", "B", "C"}, {"A", "B", "C", "D"}};
  for (const Idents& c : cases) {
    set_plan(c);
    reverse_plan();
    EXPECT_EQ(plan_idents(), Idents(c.rbegin(), c.rend()));
  }
  // An airway leg stays one, flown the other way: its airway and MEA go with it, and
  // both its ends carry the airway. A name on an entry whose legs are direct goes.
  set_plan({"A/V1", "B/V1", "C", "D/V1"});
  std::snprintf(flight_plan.entries[0].airway_next, 6, "B    ");
  flight_plan.entries[0].mea = 3000;
  flight_plan.entries[0].gap = 1;
  reverse_plan();
  ASSERT_EQ(plan_idents(), (Idents{"D", "C", "B", "A"}));
  const FlightPlanEntry* e = flight_plan.entries;
  EXPECT_EQ(e[0].airway[0], '\0');
  EXPECT_EQ(e[1].airway[0], '\0');
  EXPECT_STREQ(e[2].airway, "V1   ");
  EXPECT_STREQ(e[2].airway_next, "A    ");
  EXPECT_EQ(e[2].mea, 3000);
  EXPECT_EQ(e[2].gap, 1);
  EXPECT_STREQ(e[3].airway, "V1   ");
  EXPECT_EQ(e[3].mea, 0);
  EXPECT_EQ(e[3].gap, 0);
}

class AddWaypoint : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(host_.keys_left(), 0u); }
  RecordingHost host_;
  WorldCard card_;
};

TEST_F(AddWaypoint, FillsTheEntryFromTheDatabase) {
  make_plan({"FAR", "VA"});
  int rows = 0;
  ASSERT_EQ(add_waypoint("HOME", 0, rows, 0, 1), 1);
  EXPECT_EQ(plan_idents(), (Idents{"FAR", "HOME", "VA"}));
  const FlightPlanEntry& e = flight_plan.entries[1];
  EXPECT_STREQ(e.ident, "HOME ");
  EXPECT_DOUBLE_EQ(e.lat, 20.0);
  EXPECT_DOUBLE_EQ(e.lon, 40.0);
  EXPECT_EQ(e.mag_var, -12);
  EXPECT_EQ(e.type, 18);
  EXPECT_EQ(e.wp_index, 4u);  // wp.db: ALFA, BRAVO, CHRLY, FAR, HOME, ...
  EXPECT_EQ(flight_plan.entries[2].type, 4);  // VA is a VOR
}

TEST_F(AddWaypoint, NotFoundOrFullAddsNothing) {
  make_plan({"FAR", "VA"});
  host_.type("{Enter}");
  int rows = 0;
  EXPECT_EQ(add_waypoint("NOPE", 0, rows, 0, 1), 0);
  EXPECT_TRUE(host_.showed("NOT FOUND"));
  EXPECT_EQ(plan_idents(), (Idents{"FAR", "VA"}));

  make_plan(Idents(20, "FAR"));
  host_.type("{Enter}");
  EXPECT_EQ(add_waypoint("HOME", 0, rows, 0, 20), 0);
  EXPECT_TRUE(host_.showed("Flight Plan Full"));
  EXPECT_EQ(flight_plan.count, 20);
}

}  // namespace
