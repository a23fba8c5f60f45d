// The stored plan block: writing it, and reading it back with the airway stretches
// rebuilt, the junctions linked and bad blocks rejected.
#include <gtest/gtest.h>

#include <cstring>

#include "plan/flight_plan.h"
#include "plan/plan_world.h"

namespace {

using Idents = std::vector<std::string>;

class PlanBlock : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(host_.keys_left(), 0u); }

  // Reads the block from a file holding it alone, as a *.FPM file does.
  void load(const std::string& block) {
    card_.write("PLAN.FPM", block);
    std::FILE* file = std::fopen("PLAN.FPM", "rb");
    ASSERT_NE(file, nullptr);
    load_flight_plan(file);
    std::fclose(file);
  }

  std::string saved() {
    char block[PLAN_BLOCK_SIZE];
    encode_flight_plan(block);
    return std::string(block, sizeof block);
  }

  RecordingHost host_;
  WorldCard card_;
};

std::string repeat(const std::string& s, int n) {
  std::string all;
  for (int k = 0; k < n; ++k) all += s;
  return all;
}

TEST_F(PlanBlock, SaveWritesTwentySlots) {
  make_plan({"VA", "VB", "HOME"});
  std::snprintf(flight_plan.entries[0].airway, 6, "V1");  // short: padded when written
  std::snprintf(flight_plan.entries[1].airway, 6, "V1   ");
  EXPECT_EQ(saved(), "VA   V1   VB   V1   HOME      " + std::string(170, ' '));
  flight_plan.count = 0;
  EXPECT_EQ(saved(), std::string(200, ' '));
}

TEST_F(PlanBlock, ReadingRules) {
  struct Case {
    const char* why;
    std::string block;
    const char* keys;
    Idents plan;
  };
  const std::string twenty = repeat(slot("HOME") + slot("FAR"), 10);
  Idents twenty_idents;
  for (int k = 0; k < 10; ++k) twenty_idents.insert(twenty_idents.end(), {"HOME", "FAR"});
  Idents ends_with_za(twenty_idents.begin(), twenty_idents.end() - 1);
  ends_with_za.push_back("ZA");
  // A1 from ALFA to CHRLY rebuilds BRAVO between them.
  const std::string a1 = slot("ALFA", "A1") + slot("BRAVO", "A1") + slot("CHRLY", "A1");
  Idents seventeen_and_a1(17, "HOME");
  seventeen_and_a1.insert(seventeen_and_a1.end(), {"ALFA", "BRAVO", "CHRLY"});
  Idents sixteen_a1_far(seventeen_and_a1.begin() + 1, seventeen_and_a1.end());
  sixteen_a1_far.push_back("FAR");
  const Case cases[] = {
      {"blank first slot", std::string(200, ' '), "", {}},
      {"empty file", "", "", {}},
      {"a blank slot ends the plan", slot("HOME") + slot("") + slot("FAR"), "", {"HOME"}},
      {"short data", slot("HOME") + slot("FAR") + "ZA", "", {"HOME", "FAR"}},
      {"idents are trimmed", slot(" FAR"), "", {"FAR"}},
      {"twenty entries", twenty, "", twenty_idents},
      {"an airway on the 20th slot alone", twenty.substr(0, 190) + slot("ZA", "Z9"), "", ends_with_za},
      {"a stretch is rebuilt", slot("HOME") + slot("ALFA", "A1") + slot("CHRLY", "A1") + slot("FAR"), "",
       {"HOME", "ALFA", "BRAVO", "CHRLY", "FAR"}},
      {"stored middle fixes are taken from the airway file",
       slot("VA", "V1") + slot("VB", "V1") + slot("VC", "V1") + slot("VD", "V1") + slot("?????", "V1") +
           slot("VE", "V1"),
       "{Enter}{Enter}", {"VA", "VB", "VC", "VD", "?????", "VE"}},
      {"twenty slots of one airway", slot("ALFA", "A1") + repeat(slot("CHRLY", "A1"), 19), "",
       {"ALFA", "BRAVO", "CHRLY"}},
      {"a single slot with an airway", slot("ZA", "Z9") + slot("FAR"), "", {"ZA", "FAR"}},
      {"a stretch ending on the 20th entry", repeat(slot("HOME"), 17) + a1, "", seventeen_and_a1},
      {"a stretch ending on the 19th entry", repeat(slot("HOME"), 16) + a1 + slot("FAR"), "", sixteen_a1_far},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    host_.type(c.keys);
    host_.screens.clear();
    load(c.block);
    EXPECT_EQ(plan_idents(), c.plan);
    EXPECT_FALSE(host_.showed("REJECTED"));
    EXPECT_EQ(host_.keys_left(), 0u);
  }
}

TEST_F(PlanBlock, StretchesAreLinkedAndLegsComputed) {
  host_.type("{Enter}{Enter}");
  load(slot("VA", "V1") + slot("VE", "V1"));
  ASSERT_EQ(plan_idents(), (Idents{"VA", "VB", "VC", "VD", "?????", "VE"}));
  EXPECT_TRUE(host_.showed("Checking Flight Plan..."));
  const FlightPlanEntry* e = flight_plan.entries;
  EXPECT_STREQ(e[0].airway_next, "VB   ");
  EXPECT_STREQ(e[4].airway_next, "VE   ");
  EXPECT_EQ(e[3].gap, 1);
  EXPECT_EQ(e[2].mea, 4000);
  EXPECT_NEAR(e[0].leg_dist, 60.0, 0.5);
  EXPECT_NEAR(e[4].cum_dist, 300.0, 2.0);
}

TEST_F(PlanBlock, JunctionsAreLinkedOnTheEarlierAirway) {
  // V1 from VA to VC, then V2 from VC to WB: the junction VC carries V2.
  load(slot("VA", "V1") + slot("VB", "V1") + slot("VC", "V2") + slot("WB", "V2") + slot("HOME"));
  ASSERT_EQ(plan_idents(), (Idents{"VA", "VB", "VC", "WB", "HOME"}));
  const FlightPlanEntry* e = flight_plan.entries;
  EXPECT_STREQ(e[0].airway_next, "VB   ");
  EXPECT_EQ(e[0].mea, 3000);
  // VB and VC are neighbours on V1: the leg between them is an airway leg.
  EXPECT_STREQ(e[1].airway_next, "VC   ");
  EXPECT_EQ(e[1].mea, 3500);
  EXPECT_STREQ(e[2].airway, "V2   ");
  EXPECT_STREQ(e[2].airway_next, "WB   ");
  EXPECT_EQ(e[2].mea, 7500);
  // WB to HOME: not on V2.
  EXPECT_EQ(e[3].mea, 0);

  // Leaving an airway for a fix that is not on it: the lookup says nothing.
  load(slot("VA", "V1") + slot("VB", "V1") + slot("HOME"));
  EXPECT_EQ(plan_idents(), (Idents{"VA", "VB", "HOME"}));
  EXPECT_EQ(flight_plan.entries[1].mea, 0);
  EXPECT_FALSE(host_.showed("IS NOT ON AIRWAY"));
}

TEST_F(PlanBlock, BadBlocksAreRejectedWhole) {
  struct Case {
    std::string block;
    const char* keys;
    const char* message;
  };
  const std::string sixteen = repeat(slot("HOME") + slot("FAR"), 8);
  const Case cases[] = {
      {slot("HOME") + slot("NOPE"), "{Enter}{Enter}", "NOPE REJECTED FROM FLIGHT PLAN"},
      {slot("HOME") + slot("ALFA", "XX") + slot("CHRLY", "XX"), "{Enter}{Enter}", "XX REJECTED FROM FLIGHT PLAN"},
      {slot("ALFA", "A1") + slot("NOPE", "A1"), "{Enter}{Enter}", "NOPE REJECTED FROM FLIGHT PLAN"},
      {slot("FAR", "A1") + slot("CHRLY", "A1"), "{Enter}{Enter}", "A1 REJECTED FROM FLIGHT PLAN"},
      {slot("?????") + slot("HOME"), "{Enter}{Enter}", "????? REJECTED FROM FLIGHT PLAN"},
      // 18 entries and a stretch of 6 points: more than 20.
      {sixteen + slot("VA", "V1") + slot("VE", "V1"), "{Enter}{Enter}", "V1 REJECTED FROM FLIGHT PLAN"},
      // Twenty entries, then a stretch that needs room.
      {repeat(slot("HOME"), 18) + slot("ALFA", "A1") + slot("CHRLY", "A1"), "{Enter}{Enter}",
       "A1 REJECTED FROM FLIGHT PLAN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    make_plan({"HOME"});  // what was in memory before is lost as well
    host_.type(c.keys);
    host_.screens.clear();
    load(c.block);
    EXPECT_EQ(flight_plan.count, 0);
    ASSERT_FALSE(host_.screens.empty());
    const std::string& last = host_.screens.back();
    const std::string message = c.message;
    const std::size_t col = (40 - message.size()) / 2;
    EXPECT_EQ(last.substr(3 * 41 + col, message.size()), message) << last;
    EXPECT_EQ(last.substr(5 * 41 + 10, 20), "FLIGHT PLAN REJECTED");
    EXPECT_EQ(host_.keys_left(), 0u);
  }
  EXPECT_TRUE(host_.showed("MAX FLIGHT PLAN SIZE EXCEEDED"));
}

}  // namespace
