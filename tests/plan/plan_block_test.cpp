// The stored plan block: writing it, and reading it back with the airway stretches
// rebuilt, the junctions linked, and bad or missing blocks refused with the plan in
// memory kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "plan/flight_plan.h"
#include "plan/plan_world.h"

namespace {

using Idents = std::vector<std::string>;

class PlanBlock : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(host_.keys_left(), 0u); }

  // Reads the block (padded with blanks to 200 characters) from a file holding it alone,
  // as a *.FPM file does.
  PlanRead load(const std::string& block, MissingFix missing = MissingFix::reject) {
    return load_bytes(block + std::string(PLAN_BLOCK_SIZE - std::min<std::size_t>(block.size(), 200), ' '),
                      missing);
  }
  PlanRead load_bytes(const std::string& bytes, MissingFix missing = MissingFix::reject) {
    card_.write("PLAN.FPM", bytes);
    std::FILE* file = std::fopen("PLAN.FPM", "rb");
    if (!file) throw std::runtime_error("no PLAN.FPM");
    const PlanRead read = load_flight_plan(file, "PLAN.FPM", missing);
    std::fclose(file);
    return read;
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
      {"a blank slot ends the plan", slot("HOME") + slot("") + slot("FAR"), "", {"HOME"}},
      {"zero bytes read as blanks", std::string("HOME\0\0\0\0\0\0", 10) + slot("FAR"), "", {"HOME", "FAR"}},
      {"idents are trimmed", slot(" FAR"), "", {"FAR"}},
      {"twenty entries", twenty, "", twenty_idents},
      {"an airway on the 20th slot alone", twenty.substr(0, 190) + slot("ZA", "Z9"), "", ends_with_za},
      {"a stretch is rebuilt", slot("HOME") + slot("ALFA", "A1") + slot("CHRLY", "A1") + slot("FAR"), "",
       {"HOME", "ALFA", "BRAVO", "CHRLY", "FAR"}},
      {"stored middle fixes are taken from the airway file",
       slot("VA", "V1") + slot("VB", "V1") + slot("VC", "V1") + slot("VD", "V1") + slot("?????", "V1") +
           slot("VE", "V1"),
       "{Enter}", {"VA", "VB", "VC", "VD", "?????", "VE"}},  // the gap's WARNING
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
    EXPECT_EQ(load(c.block), PlanRead::read);
    EXPECT_EQ(plan_idents(), c.plan);
    EXPECT_FALSE(host_.showed("REJECTED"));
    EXPECT_FALSE(host_.showed("NOT FOUND"));
    EXPECT_EQ(host_.keys_left(), 0u);
  }
}

TEST_F(PlanBlock, StretchesAreLinkedAndLegsComputed) {
  // VQ is not in wp.db: it is entered as "?????" without a NOT FOUND pause on every read,
  // and shows no variation of its own. The gap after VD shows its WARNING.
  host_.type("{Enter}");
  load(slot("VA", "V1") + slot("VE", "V1"));
  ASSERT_EQ(plan_idents(), (Idents{"VA", "VB", "VC", "VD", "?????", "VE"}));
  const FlightPlanEntry* e = flight_plan.entries;
  EXPECT_STREQ(e[0].airway_next, "VB   ");
  EXPECT_STREQ(e[4].airway_next, "VE   ");
  EXPECT_EQ(e[3].gap, 1);
  EXPECT_EQ(e[2].mea, 4000);
  EXPECT_NEAR(e[0].leg_dist, 60.0, 0.5);
  EXPECT_NEAR(e[4].cum_dist, 300.0, 2.0);
  EXPECT_FALSE(host_.showed("NOT FOUND"));
  EXPECT_EQ(e[4].mag_var, 0);
  EXPECT_NE(e[4].type & 0x80, 0);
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

TEST_F(PlanBlock, BadBlocksAreRejectedAndThePlanInMemoryKept) {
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
    host_.type("{Enter}");
    load(slot("VA", "V1") + slot("VE", "V1") + slot("FAR"));
    const FlightPlan before = flight_plan;
    host_.type(c.keys);
    host_.screens.clear();
    EXPECT_EQ(load(c.block), PlanRead::rejected);
    EXPECT_EQ(std::memcmp(&flight_plan, &before, sizeof before), 0);
    ASSERT_FALSE(host_.screens.empty());
    const std::string& last = host_.screens.back();
    const std::string message = c.message;
    const std::size_t col = (40 - message.size()) / 2;
    EXPECT_EQ(last.substr(3 * 41 + col, message.size()), message) << last;
    EXPECT_EQ(last.substr(5 * 41 + 10, 20), "FLIGHT PLAN REJECTED");
    EXPECT_EQ(last.substr(7 * 41 + 10, 19), "PLAN.FPM NOT LOADED");
    EXPECT_EQ(host_.keys_left(), 0u);
  }
  EXPECT_TRUE(host_.showed("MAX FLIGHT PLAN SIZE EXCEEDED"));
}

TEST_F(PlanBlock, ABlockThatIsNotThereWholeLeavesThePlan) {
  const std::string cases[] = {
      "",
      slot("HOME") + slot("FAR") + "ZA",
      (slot("HOME") + std::string(190, ' ')).substr(0, 199),
      std::string(200, '\0'),
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    make_plan({"HOME", "FAR"});
    const FlightPlan before = flight_plan;
    host_.type("{Enter}");
    host_.screens.clear();
    EXPECT_EQ(load_bytes(bytes), PlanRead::unreadable);
    EXPECT_EQ(std::memcmp(&flight_plan, &before, sizeof before), 0);
    ASSERT_EQ(host_.screens.size(), 1u);
    EXPECT_EQ(host_.screens[0].substr(4 * 41, 40), "       NO FLIGHT PLAN IN PLAN.FPM       ");
  }
}

// The plan CRV.MAP keeps, after a database update that lost a fix: the fix is entered as
// "?????" where the entry before it stands, and the rest of the plan reads as stored.
TEST_F(PlanBlock, AStoredFixTheDatabaseLacksIsMarked) {
  struct Case {
    const char* why;
    std::string block;
    const char* keys;
    Idents plan;
  };
  const Case cases[] = {
      {"a plain fix", slot("HOME") + slot("NOPE") + slot("FAR"), "{Enter}", {"HOME", "?????", "FAR"}},
      {"the first fix", slot("NOPE") + slot("FAR"), "{Enter}", {"?????", "FAR"}},
      {"the end of a stretch", slot("HOME") + slot("ALFA", "A1") + slot("BRAVO", "A1") + slot("NOPE", "A1"),
       "{Enter}", {"HOME", "ALFA", "BRAVO", "?????"}},
      {"a gone airway", slot("ALFA", "XX") + slot("BRAVO", "XX") + slot("CHRLY", "XX"), "{Enter}",
       {"ALFA", "BRAVO", "CHRLY"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    host_.type(c.keys);
    host_.screens.clear();
    flight_plan.count = 0;
    EXPECT_EQ(load(c.block, MissingFix::mark), PlanRead::read);
    EXPECT_EQ(plan_idents(), c.plan);
    EXPECT_FALSE(host_.showed("REJECTED"));
    EXPECT_EQ(host_.keys_left(), 0u);
  }
  // NOPE stands where HOME stands; the legs run on from there.
  host_.type("{Enter}");
  load(slot("HOME") + slot("NOPE") + slot("FAR"), MissingFix::mark);
  const FlightPlanEntry* e = flight_plan.entries;
  EXPECT_DOUBLE_EQ(e[1].lat, e[0].lat);
  EXPECT_DOUBLE_EQ(e[1].lon, e[0].lon);
  EXPECT_NEAR(e[1].cum_dist, e[0].leg_dist + e[1].leg_dist, 1e-9);
  EXPECT_NEAR(e[0].leg_dist, 0.0, 1e-9);

  // A stretch whose end the database lost keeps its airway on the legs it still has.
  host_.type("{Enter}");
  load(slot("HOME") + slot("ALFA", "A1") + slot("BRAVO", "A1") + slot("NOPE", "A1"), MissingFix::mark);
  EXPECT_STREQ(flight_plan.entries[1].airway_next, "BRAVO");
  EXPECT_EQ(flight_plan.entries[1].mea, 2000);
}

// A plan that goes out along an airway and back on it is two stretches of one airway:
// the run of slots turns at the fix where the plan turns.
TEST_F(PlanBlock, OutAndBackAlongOneAirway) {
  struct Case {
    std::string block;
    Idents plan;
    std::string stored;  // empty: the block read
  };
  const Case cases[] = {
      {slot("HOME") + slot("ALFA", "A1") + slot("BRAVO", "A1") + slot("CHRLY", "A1") + slot("BRAVO", "A1") +
           slot("ALFA", "A1") + slot("HOME"),
       {"HOME", "ALFA", "BRAVO", "CHRLY", "BRAVO", "ALFA", "HOME"}, ""},
      {slot("CHRLY", "A1") + slot("BRAVO", "A1") + slot("ALFA", "A1") + slot("BRAVO", "A1"),
       {"CHRLY", "BRAVO", "ALFA", "BRAVO"}, ""},
      // Only the ends are stored: one stretch, as before.
      {slot("ALFA", "A1") + slot("CHRLY", "A1"), {"ALFA", "BRAVO", "CHRLY"},
       slot("ALFA", "A1") + slot("BRAVO", "A1") + slot("CHRLY", "A1")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(load(c.block), PlanRead::read);
    EXPECT_EQ(plan_idents(), c.plan);
    const int n = flight_plan.count;
    for (int k = 0; k + 1 < n; ++k) {
      if (c.plan[static_cast<std::size_t>(k)] == "HOME" || c.plan[static_cast<std::size_t>(k) + 1] == "HOME")
        continue;
      EXPECT_STREQ(flight_plan.entries[k].airway, "A1   ") << k;
      EXPECT_EQ(std::string(flight_plan.entries[k].airway_next), flight_plan.entries[k + 1].ident) << k;
      EXPECT_EQ(flight_plan.entries[k].mea, 2000) << k;
    }
    // Stored again, it is the block it was read from.
    const std::string stored = c.stored.empty() ? c.block : c.stored;
    EXPECT_EQ(saved(), stored + std::string(200 - stored.size(), ' ')) << c.block;
  }
}

// Reversed, every leg keeps its airway and MEA; the reversed plan stored and read back is
// the same plan.
TEST_F(PlanBlock, AReversedPlanKeepsItsAirways) {
  load(slot("HOME") + slot("VA", "V1") + slot("VB", "V1") + slot("VC", "V2") + slot("WB", "V2") + slot("FAR"));
  ASSERT_EQ(plan_idents(), (Idents{"HOME", "VA", "VB", "VC", "WB", "FAR"}));
  reverse_plan();
  const auto legs = [] {
    std::vector<std::string> all;
    for (int k = 0; k + 1 < flight_plan.count; ++k) {
      const FlightPlanEntry& e = flight_plan.entries[k];
      const bool on_airway = std::memcmp(e.airway_next, flight_plan.entries[k + 1].ident, 5) == 0;
      all.push_back(on_airway ? std::string(e.airway) + std::to_string(e.mea) : "direct");
    }
    return all;
  };
  const std::vector<std::string> reversed = {"direct", "V2   7500", "V1   3500", "V1   3000", "direct"};
  EXPECT_EQ(legs(), reversed);
  EXPECT_EQ(saved(), slot("FAR") + slot("WB", "V2") + slot("VC", "V1") + slot("VB", "V1") + slot("VA", "V1") +
                         slot("HOME") + std::string(140, ' '));
  load(saved());
  EXPECT_EQ(plan_idents(), (Idents{"FAR", "WB", "VC", "VB", "VA", "HOME"}));
  EXPECT_EQ(legs(), reversed);
}

}  // namespace
