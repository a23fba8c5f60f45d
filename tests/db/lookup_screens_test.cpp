// The interactive ident lookup, search_ident, with its choice among several facilities.
#include <gtest/gtest.h>

#include "db/facility_types.h"
#include "db/waypoint_lookup.h"
#include "lookup_fixture.h"
#include "support/test_host.h"
#include "ui/screen.h"

namespace {

constexpr int STILL_WAITING = 1000;  // the screen was still asking for keys

std::string row_text(int row, int col, std::size_t count) {
  return screen_row(row).substr(col, count);
}

class IdentSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    set_video_mode(7);
    card.write_wp({
        make_waypoint(FAC_VOR, "ACK", 41.25, 70.0),              // 0
        make_waypoint(FAC_VOR, "BOS", 42.3575, 70.98944),        // 1
        make_waypoint(FAC_NDB, "BOS", 42.5, 71.0925),            // 2
        make_waypoint(FAC_AIRPORT_18, "BOS", 42.3631, 71.0064),  // 3
        make_waypoint(FAC_AIRPORT_18, "PVD", 41.7233, 71.4283),  // 4
    });
  }
  int run(const char* typed, const std::string& keys = "") {
    std::snprintf(ident, sizeof ident, "%s", typed);
    host.type(keys);
    try {
      return search_ident(ident, found);
    } catch (const KeysExhausted&) {
      return STILL_WAITING;
    }
  }
  CardDir card;
  TestHost host;
  char ident[6] = "";
  Waypoint found;
};

TEST_F(IdentSearch, OneMatchReturnsAtOnceWithItsIndex) {
  EXPECT_EQ(run("PVD"), 1);
  EXPECT_EQ(std::string(ident), "PVD  ") << "the caller's ident is padded";
  EXPECT_EQ(ident_of(found), "PVD  ");
  EXPECT_EQ(last_found_index, 4) << "not the record after the match";
  EXPECT_EQ(row_text(3, 0, 40), std::string(11, ' ') + "Searching for PVD" + std::string(12, ' '));
  EXPECT_EQ(run("ACK"), 1);
  EXPECT_EQ(last_found_index, 0);
}

TEST_F(IdentSearch, AnUnknownIdentShowsNotFoundAndWaits) {
  EXPECT_EQ(run("XYZ"), STILL_WAITING);
  EXPECT_EQ(row_text(5, 15, 9), "NOT FOUND");
  EXPECT_EQ(run("XYZ", "{Enter}"), 0);
}

TEST_F(IdentSearch, SeveralMatchesAreListedForAChoice) {
  EXPECT_EQ(run("BOS"), STILL_WAITING);
  EXPECT_EQ(row_text(0, 0, 24), "BOS   more than 1 match:");
  EXPECT_EQ(row_text(1, 0, 40), "     1:     VOR @ 042:21.45  070:59.37  ");
  EXPECT_EQ(row_text(2, 5, 33), "2:     NDB @ 042:30.00  071:05.55");
  EXPECT_EQ(row_text(3, 5, 33), "3: AIRPORT @ 042:21.79  071:00.38");
  EXPECT_EQ(row_text(4, 0, 16), "Your Choice ? [ ");

  struct Case {
    const char* keys;
    int result;
    std::uint16_t index;
  };
  const Case cases[] = {
      {"2{Enter}", 1, 2},  // the second record in file order
      {"1{Enter}", 1, 1}, {"3{Enter}", 1, 3}, {"4{Enter}", 0, 0},  // beyond the list
      {"0{Enter}", 0, 0}, {"{Enter}", 0, 0},  {"2{Esc}", 0, 0},
  };
  for (const Case& c : cases) {
    last_found_index = 0;
    EXPECT_EQ(run("BOS", c.keys), c.result) << c.keys;
    if (c.result == 1) {
      EXPECT_EQ(last_found_index, c.index) << c.keys;
      EXPECT_EQ(ident_of(found), "BOS  ");
    }
  }
}

// Sydney, Zurich, Wellington: south latitudes and east longitudes keep every line of the
// choice within its row, whatever the number of matches.
TEST_F(IdentSearch, SouthAndEastPositionsStayWithinTheirRows) {
  std::vector<Waypoint> world = {
      make_waypoint(FAC_NDB_DME, "WN", -41.33833, -174.81333),
      make_waypoint(FAC_VOR_DME, "WN", -41.33722, -174.81667),
      make_waypoint(FAC_VOR, "WN", 47.5, -9.0228),
  };
  card.write_wp(world);
  EXPECT_EQ(run("WN"), STILL_WAITING);
  EXPECT_EQ(row_text(1, 0, 40), "     1: NDB/DME @ -041:20.30  -174:48.80");
  EXPECT_EQ(row_text(2, 0, 40), "     2: VOR/DME @ -041:20.23  -174:49.00");
  EXPECT_EQ(row_text(3, 0, 40), "     3:     VOR @ 047:30.00  -009:01.37 ");
  EXPECT_EQ(row_text(4, 0, 16), "Your Choice ? [ ");

  for (int i = 0; i < 11; ++i) world.push_back(make_waypoint(FAC_VOR, "WN", -40.0, -170.0));
  card.write_wp(world);
  EXPECT_EQ(run("WN"), STILL_WAITING);
  EXPECT_EQ(row_text(14, 0, 40), "     14:     VOR @ -040:00.00  -170:00.0") << "cut at the edge";
  EXPECT_EQ(row_text(15, 0, 16), "Your Choice ? [ ");
}

TEST_F(IdentSearch, OnlyNineOfManyMatchesCanBeChosen) {
  std::vector<Waypoint> world;
  for (int i = 0; i < 11; ++i)
    world.push_back(make_waypoint(FAC_INTERSECTION_FIRST, "MANY", 40.0 + i));
  card.write_wp(world);
  EXPECT_EQ(run("MANY"), STILL_WAITING);
  EXPECT_EQ(row_text(11, 5, 4), "11: ");
  EXPECT_EQ(row_text(12, 0, 15), "Your Choice ? [");
  EXPECT_EQ(run("MANY", "9{Enter}"), 1);
  EXPECT_EQ(last_found_index, 8);
}

}  // namespace
