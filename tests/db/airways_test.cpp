// Airway expansion and the airway choice on the fixture world (tests/plan/plan_world.h).
#include <gtest/gtest.h>

#include <cstring>

#include "db/airways.h"
#include "db/fields.h"
#include "plan/flight_plan.h"
#include "plan/plan_world.h"
#include "platform/video.h"
#include "ui/screen.h"

namespace {

class Airways : public ::testing::Test {
 protected:
  void SetUp() override { set_video_mode(7); }
  void TearDown() override { EXPECT_EQ(host_.keys_left(), 0u) << "keys not used"; }
  RecordingHost host_;
  WorldCard card_;
};

std::string text5(const char* field) {
  std::string text(field, strnlen(field, 5));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

using Idents = std::vector<std::string>;

TEST_F(Airways, ExpansionInsertsTheFixesBetweenInFlyingOrder) {
  struct Case {
    const char* airway;
    const char* from;
    const char* to;
    Idents plan;                    // after the expansion
    std::vector<std::int16_t> mea;  // of every entry but the last
    const char* keys;               // for the lookup's NOT FOUND and the gap warning
    const char* why;
  };
  const Case cases[] = {
      {"A1", "ALFA", "BRAVO", {"ALFA", "BRAVO"}, {2000}, "", "adjacent fixes insert nothing"},
      {"A1", "ALFA", "CHRLY", {"ALFA", "BRAVO", "CHRLY"}, {2000, 2000}, "", "first airway of the file"},
      {"Z9", "ZA", "ZC", {"ZA", "ZB", "ZC"}, {6000, 6000}, "", "last airway of the file"},
      {"V1", "VA", "VE", {"VA", "VB", "VC", "VD", "?????", "VE"}, {3000, 3500, 4000, 4500, 5000},
       "{Enter}{Enter}", "unknown fix (NOT FOUND), gap after VD"},
      {"V1", "VE", "VA", {"VE", "?????", "VD", "VC", "VB", "VA"}, {5000, 4500, 4000, 3500, 3000},
       "{Enter}{Enter}", "against file order: each segment from the point before the fix"},
      {"V1", "VD", "VB", {"VD", "VC", "VB"}, {4000, 3500}, "", "against file order, adjacent ends"},
      {"V2", "WA", "WB", {"WA", "VC", "WB"}, {7000, 7500}, "", "crossing airway"},
      {"T2", "T2A", "T2C", {"T2A", "T2C"}, {3000}, "", "2.5 degree turn is thinned"},
      {"T3", "T3A", "T3C", {"T3A", "T3B", "T3C"}, {3000, 3000}, "", "3.5 degree turn stays"},
      {"TN", "TNA", "TNC", {"TNA", "TNB", "TNC"}, {3000, 3000}, "", "class N stays"},
      {"TM", "TMA", "TMC", {"TMA", "TMB", "TMC"}, {3000, 5000}, "", "MEA change stays"},
      {"TW", "TWA", "TWC", {"TWA", "TWB", "TWC"}, {3000, 3000}, "", "359 and 1 are 358 apart"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    host_.type(c.keys);
    make_plan({"HOME", c.from, c.to, "FAR"});
    ASSERT_EQ(expand_airway(c.airway, c.from, c.to, 2, AirwayUse::insert), 1);
    Idents expected = c.plan;
    expected.insert(expected.begin(), "HOME");
    expected.push_back("FAR");
    ASSERT_EQ(plan_idents(), expected);
    const int last = static_cast<int>(c.plan.size());  // index of the to fix
    for (int k = 1; k <= last; ++k) {
      const FlightPlanEntry& e = flight_plan.entries[k];
      EXPECT_EQ(text5(e.airway), c.airway) << k;
      if (k < last) {
        EXPECT_EQ(e.mea, c.mea[static_cast<std::size_t>(k - 1)]) << k;
        EXPECT_EQ(std::strncmp(e.airway_next, flight_plan.entries[k + 1].ident, 5), 0) << k;
      }
    }
    // Outside the stretch nothing is linked.
    EXPECT_EQ(flight_plan.entries[0].airway[0], '\0');
    EXPECT_EQ(flight_plan.entries[last + 1].airway[0], '\0');
    EXPECT_EQ(host_.keys_left(), 0u);
  }
}

TEST_F(Airways, GapsAndUnknownFixes) {
  host_.type("{Enter}{Enter}");
  make_plan({"VA", "VE"});
  ASSERT_EQ(expand_airway("V1", "VA", "VE", 1, AirwayUse::insert), 1);
  // The segment leaving VD is discontinuous: marked, and warned about once.
  EXPECT_EQ(flight_plan.entries[3].gap, 1);
  EXPECT_EQ(flight_plan.entries[4].gap, 0);
  EXPECT_TRUE(host_.showed("WARNING"));
  EXPECT_TRUE(host_.showed(" AIRWAY V1    IS DISCONTINUOUS BETWEEN"));
  EXPECT_TRUE(host_.showed("VD    and ?????"));
  // The unknown fix stands at the airway file's position.
  const WorldFix vq = world_fix("VQ");
  EXPECT_NEAR(flight_plan.entries[4].lat, vq.lat, 1e-4);
  EXPECT_NEAR(flight_plan.entries[4].lon, vq.lon, 1e-4);
}

TEST_F(Airways, LookupModeTellsNeighboursAndTheirMea) {
  struct Case {
    const char* airway;
    const char* from;
    const char* to;
    std::int16_t mea;
  };
  const Case cases[] = {
      {"V1", "VB", "VC", 3500}, {"V1", "VC", "VB", 3500}, {"V1", "VA", "VC", 0},
      {"T2", "T2A", "T2C", 3000}, {"Z9", "ZB", "ZC", 6000}, {"A1", "ALFA", "FAR", 0},
      {"LONG", "L0001", "L0150", 2000},  // thinned to its two ends
  };
  make_plan({"HOME", "FAR"});
  for (const Case& c : cases) {
    EXPECT_EQ(expand_airway(c.airway, c.from, c.to, 1, AirwayUse::segment_mea), c.mea)
        << c.airway << " " << c.from;
    EXPECT_EQ(plan_idents(), (Idents{"HOME", "FAR"}));
  }
  EXPECT_FALSE(host_.showed("IS NOT ON AIRWAY"));
}

TEST_F(Airways, FailuresLeaveThePlanAsItWas) {
  struct Case {
    const char* airway;
    const char* from;
    const char* to;
    const char* message;
  };
  const Case cases[] = {
      {"XX", "ALFA", "BRAVO", "AIRWAY XX    NOT FOUND"},
      {"A0", "ALFA", "BRAVO", "AIRWAY A0    NOT FOUND"},  // before the first airway
      {"ZZ", "ALFA", "BRAVO", "AIRWAY ZZ    NOT FOUND"},  // after the last
      {"A1", "FAR", "BRAVO", "FAR   IS NOT ON AIRWAY A1"},
      {"A1", "ALFA", "FAR", "FAR   IS NOT ON AIRWAY A1"},
  };
  for (const Case& c : cases) {
    host_.type("{Enter}");
    host_.screens.clear();
    make_plan({c.from, c.to});
    EXPECT_EQ(expand_airway(c.airway, c.from, c.to, 1, AirwayUse::insert), 0) << c.message;
    EXPECT_TRUE(host_.showed(c.message)) << c.message << "\n" << screen_text();
    EXPECT_EQ(plan_idents(), (Idents{c.from, c.to}));
    EXPECT_EQ(flight_plan.entries[0].airway[0], '\0');
  }
}

TEST_F(Airways, NoRoomForTheStretch) {
  // The ends of the stretch are in the plan already: 19 entries take the one fix between
  // ALFA and CHRLY, 20 cannot.
  Idents idents;
  for (int k = 0; k < 9; ++k) idents.insert(idents.end(), {"HOME", "FAR"});
  idents.insert(idents.end(), {"ALFA", "CHRLY"});
  make_plan(idents);
  host_.type("{Enter}");
  EXPECT_EQ(expand_airway("A1", "ALFA", "CHRLY", 19, AirwayUse::insert), 0);
  EXPECT_TRUE(host_.showed("MAX FLIGHT PLAN SIZE EXCEEDED"));
  EXPECT_EQ(flight_plan.count, 20);
  EXPECT_EQ(flight_plan.entries[18].airway[0], '\0');

  idents.erase(idents.begin());
  make_plan(idents);
  EXPECT_EQ(expand_airway("A1", "ALFA", "CHRLY", 18, AirwayUse::insert), 1);
  EXPECT_EQ(flight_plan.count, 20);
  EXPECT_EQ(text5(flight_plan.entries[18].ident), "BRAVO");
}

TEST_F(Airways, MissingTruncatedAndUnsortedFiles) {
  make_plan({"ZA", "ZC"});
  std::filesystem::remove(card_.path() / "awy.db");
  host_.type("{Enter}");
  EXPECT_EQ(expand_airway("Z9", "ZA", "ZC", 1, AirwayUse::insert), 0);
  EXPECT_TRUE(host_.showed("AIRWAY FILE NOT INSTALLED"));

  // Half of the last record is missing: ZC is gone, the rest of Z9 is read.
  const std::string bytes = awy_db_bytes(world_airways());
  card_.write("awy.db", bytes.substr(0, bytes.size() - 11));
  host_.type("{Enter}");
  EXPECT_EQ(expand_airway("Z9", "ZA", "ZC", 1, AirwayUse::insert), 0);
  EXPECT_TRUE(host_.showed("ZC    IS NOT ON AIRWAY Z9"));
  make_plan({"ZA", "ZB"});
  EXPECT_EQ(expand_airway("Z9", "ZA", "ZB", 1, AirwayUse::insert), 1);

  // Airways in reverse order: the search misses some of them, and says so.
  std::vector<AirwayPoint> points = world_airways();
  std::reverse(points.begin(), points.end());
  card_.write("awy.db", awy_db_bytes(points));
  make_plan({"ALFA", "CHRLY"});
  host_.type("{Enter}");
  host_.screens.clear();
  EXPECT_EQ(expand_airway("A1", "ALFA", "CHRLY", 1, AirwayUse::insert), 0);
  EXPECT_TRUE(host_.showed("AIRWAY A1    NOT FOUND"));
}

TEST_F(Airways, LongAirwaysAreReadWhole) {
  // LONG's 150 points lie on a straight line: it is read to its last point, and only its
  // ends stay.
  make_plan({"HOME", "FAR"});
  EXPECT_EQ(expand_airway("LONG", "L0001", "L0150", 1, AirwayUse::insert), 1);
  EXPECT_EQ(plan_idents(), (Idents{"HOME", "FAR"}));
  EXPECT_EQ(text5(flight_plan.entries[0].airway), "LONG");
  EXPECT_EQ(flight_plan.entries[0].mea, 2000);
  // A fix that is not on it is looked for to the airway's end.
  host_.type("{Enter}");
  make_plan({"HOME", "FAR"});
  EXPECT_EQ(expand_airway("LONG", "L0001", "FAR", 1, AirwayUse::insert), 0);
  EXPECT_TRUE(host_.showed("FAR   IS NOT ON AIRWAY LONG"));
  EXPECT_EQ(plan_idents(), (Idents{"HOME", "FAR"}));
  EXPECT_EQ(flight_plan.entries[0].airway[0], '\0');
}

TEST_F(Airways, ChooseListsTheAirwaysThroughTheFix) {
  // An empty name lists V1 and V2 through VC; V1 to VE is then inserted.
  host_.type("V1{Enter}VE{Enter}{Enter}{Enter}");
  make_plan({"VC"});
  EXPECT_EQ(choose_airway("VC", "", 1), 1);
  const std::string list = host_.first_with("AIRWAYS PASSING THROUGH");
  EXPECT_EQ(list.substr(0, 29), "AIRWAYS PASSING THROUGH VC   ");
  EXPECT_EQ(list.substr(41, 16), "V1      V2      ");
  EXPECT_NE(list.find("SELECT AIRWAY ["), std::string::npos);
  const std::string fixes = host_.first_with("AIRWAY V1");
  EXPECT_EQ(fixes.substr(0, 12), "AIRWAY V1   ");
  EXPECT_EQ(fixes.substr(41, 40), "VA      VB      \xDBVC   \xDB VD      VQ      ");
  EXPECT_EQ(fixes.substr(82, 8), "VE      ");
  EXPECT_EQ(plan_idents(), (Idents{"VC", "VD", "?????", "VE"}));
}

TEST_F(Airways, ChooseCancelsAndFails) {
  struct Case {
    const char* airway;
    const char* keys;
    const char* message;
  };
  const Case cases[] = {
      {"", "{Esc}", "AIRWAYS PASSING THROUGH HOME"},  // no airway through HOME: Esc
      {"", "{Enter}", "AIRWAYS PASSING THROUGH HOME"},  // an empty answer
      {"XX", "{Enter}", "AIRWAY XX    NOT FOUND"},
      {"A1", "{Esc}", "SELECT DESTINATION FIX ["},
      {"A1", "NOPE{Enter}{Enter}", "NOT FOUND"},  // destination not in wp.db
  };
  for (const Case& c : cases) {
    host_.type(c.keys);
    host_.screens.clear();
    make_plan({"HOME"});
    EXPECT_EQ(choose_airway("HOME", c.airway, 1), 0) << c.keys;
    EXPECT_TRUE(host_.showed(c.message)) << c.message;
    EXPECT_EQ(plan_idents(), (Idents{"HOME"}));
  }
  std::filesystem::remove(card_.path() / "awy.db");
  host_.type("{Enter}");
  EXPECT_EQ(choose_airway("HOME", "A1", 1), 0);
  EXPECT_TRUE(host_.showed("AIRWAY FILE NOT INSTALLED"));
}

TEST_F(Airways, ChooseListsAtMostTwentyAirways) {
  std::vector<AirwayPoint> points;
  for (int k = 1; k <= 21; ++k) {
    AirwayPoint p;
    char name[6];
    std::snprintf(name, sizeof name, "R%02d", k);
    set_padded(p.airway, name);
    set_padded(p.fix, "HOME");
    points.push_back(p);
  }
  card_.write("awy.db", awy_db_bytes(points));
  host_.type("{Esc}");
  make_plan({"HOME"});
  EXPECT_EQ(choose_airway("HOME", "", 1), 0);
  ASSERT_EQ(host_.screens.size(), 1u);
  const std::string& list = host_.screens[0];
  EXPECT_EQ(list.substr(41, 40), "R01     R02     R03     R04     R05     ");
  EXPECT_EQ(list.substr(4 * 41, 40), "R16     R17     R18     R19     R20     ");
  EXPECT_EQ(list.find("R21"), std::string::npos);
}

TEST_F(Airways, LongAirwaysArePagedOnWideAndNarrowScreens) {
  // 150 points, 13 rows of 5 on a page: two pauses. The rows line up on a 40-column
  // screen as on an 80-column one.
  for (const int mode : {7, 0}) {
    set_video_mode(static_cast<std::uint16_t>(mode));
    host_.screens.clear();
    host_.type("xx{Esc}");
    make_plan({"HOME"});
    EXPECT_EQ(choose_airway("L0001", "LONG", 1), 0) << mode;
    ASSERT_EQ(host_.screens.size(), 3u) << mode;
    const std::string& first = host_.screens[0];
    EXPECT_EQ(first.substr(0, 12), "AIRWAY LONG ");
    EXPECT_EQ(first.substr(41, 40), "\xDBL0001\xDB L0002   L0003   L0004   L0005   ") << mode;
    EXPECT_EQ(first.substr(13 * 41, 40), "L0061   L0062   L0063   L0064   L0065   ") << mode;
    EXPECT_EQ(first.substr(15 * 41, 27), "PRESS ANY KEY TO VIEW MORE.") << mode;
    EXPECT_EQ(host_.screens[1].substr(0, 8), "L0066   ") << mode;
    EXPECT_EQ(host_.screens[2].substr(0, 8), "L0131   ") << mode;
  }
}

}  // namespace
