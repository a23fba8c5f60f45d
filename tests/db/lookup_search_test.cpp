// find_waypoint and find_user_waypoint on small wp.db and USER.DB files: the sorted-file
// search with its backward walk over records that share an ident.
#include <gtest/gtest.h>

#include "db/facility_types.h"
#include "db/waypoint_lookup.h"
#include "lookup_fixture.h"

namespace {

constexpr std::uint8_t XTN = FAC_INTERSECTION_FIRST;

// Sorted on the ident; BOS is shared by three facilities and AAA heads the file twice.
std::vector<Waypoint> shared_idents_world() {
  return {
      make_waypoint(FAC_NDB, "AAA", 40.0, 70.0),          // 0
      make_waypoint(FAC_AIRPORT_18, "AAA", 40.1, 70.1),   // 1
      make_waypoint(XTN, "ALB", 42.7, 73.8),              // 2
      make_waypoint(FAC_VOR, "BOS", 42.36, 70.99),        // 3
      make_waypoint(FAC_NDB, "BOS", 42.3, 71.0),          // 4
      make_waypoint(FAC_AIRPORT_18, "BOS", 42.36, 71.0),  // 5
      make_waypoint(FAC_VOR, "CON", 43.2, 71.5),          // 6
      make_waypoint(XTN, "ZZZZZ", 44.0, 72.0),            // 7
  };
}

std::vector<std::uint16_t> walk(const char* ident) {
  std::vector<std::uint16_t> found;
  Waypoint w;
  for (int ok = find_waypoint(ident, w, FIND_FIRST); ok; ok = find_waypoint(ident, w, FIND_NEXT)) {
    EXPECT_EQ(ident_of(w), ident);
    found.push_back(last_found_index);
  }
  return found;
}

class Lookup : public ::testing::Test {
 protected:
  CardDir card;
};

TEST_F(Lookup, FindFirstAndNextWalkEveryRecordOfAnIdentInFileOrder) {
  card.write_wp(shared_idents_world());
  struct Case {
    const char* ident;
    std::vector<std::uint16_t> indexes;
  };
  const Case cases[] = {
      {"AAA  ", {0, 1}},  // the run starts at the first record of the file
      {"ALB  ", {2}},    {"BOS  ", {3, 4, 5}}, {"ZZZZZ", {7}},  // the last record
      {"AA   ", {}},                                            // sorts before the first record
      {"BOSX ", {}},                                            // between two records
      {"ZZZZY", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(walk(c.ident), c.indexes) << c.ident;
}

TEST_F(Lookup, FindNextThatFailsLeavesTheIndexOnTheRecordAfterTheRun) {
  card.write_wp(shared_idents_world());
  Waypoint w;
  ASSERT_TRUE(find_waypoint("ALB  ", w, FIND_FIRST));
  EXPECT_FALSE(find_waypoint("ALB  ", w, FIND_NEXT));
  EXPECT_EQ(last_found_index, 3);
  EXPECT_EQ(ident_of(w), "BOS  ");  // the buffer holds whatever was read last
  ASSERT_TRUE(find_waypoint("ZZZZZ", w, FIND_FIRST));
  EXPECT_FALSE(find_waypoint("ZZZZZ", w, FIND_NEXT));  // the end of the file
}

TEST_F(Lookup, BackwardWalkFindsTheFirstOfALongRunWhereverTheSearchLands) {
  // Every length puts the binary search's first hit somewhere else inside the run.
  for (int run = 1; run <= 12; ++run) {
    for (int before = 0; before <= 3; ++before) {
      std::vector<Waypoint> world;
      for (int i = 0; i < before; ++i)
        world.push_back(make_waypoint(XTN, std::string(1, char('A' + i)).c_str()));
      for (int i = 0; i < run; ++i) world.push_back(make_waypoint(FAC_NDB, "MMM", 40.0 + i));
      world.push_back(make_waypoint(XTN, "ZZZ"));
      card.write_wp(world);
      std::vector<std::uint16_t> expected;
      for (int i = 0; i < run; ++i) expected.push_back(static_cast<std::uint16_t>(before + i));
      EXPECT_EQ(walk("MMM  "), expected) << "run " << run << " after " << before;
    }
  }
}

TEST_F(Lookup, UserIdentsAreLookedUpInUserDbOnly) {
  card.write_wp({make_waypoint(FAC_NDB, "*FARM", 10.0), make_waypoint(XTN, "ZZZZZ")});
  Waypoint w;
  ASSERT_TRUE(find_waypoint("ZZZZZ", w, FIND_FIRST));
  ASSERT_EQ(last_found_index, 1);
  EXPECT_FALSE(find_waypoint("*FARM", w, FIND_FIRST)) << "no USER.DB";

  card.write("USER.DB",
             std::vector<Waypoint>{make_waypoint(11, "*A"), make_waypoint(11, "*FARM", 44.5),
                                   make_waypoint(11, "~~~~~")});
  EXPECT_EQ(find_waypoint("*FARM", w, FIND_FIRST), 2);  // the 1-based record number
  EXPECT_EQ(w.lat, to_db_units(44.5));
  EXPECT_EQ(last_found_index, 1) << "a user lookup leaves the wp.db index alone";
  EXPECT_FALSE(find_waypoint("*FARM", w, FIND_NEXT));
  EXPECT_EQ(find_waypoint("*A   ", w, FIND_FIRST), 1);
  EXPECT_FALSE(find_waypoint("*B   ", w, FIND_FIRST));
}

TEST_F(Lookup, DamagedFilesGiveNotFoundAndNeverReadPastTheirEnd) {
  const std::string whole = encode_all(shared_idents_world());
  struct Case {
    const char* what;
    std::string bytes;
    const char* ident;
    std::vector<std::uint16_t> indexes;
  };
  const Case cases[] = {
      {"empty", "", "BOS  ", {}},
      {"shorter than a record", whole.substr(0, 29), "AAA  ", {}},
      {"a partial last record is not read", whole.substr(0, 7 * 30 + 20), "ZZZZZ", {}},
      {"whole records before it still are", whole.substr(0, 7 * 30 + 20), "CON  ", {6}},
      {"a run cut by the end of the file", whole.substr(0, 4 * 30 + 10), "BOS  ", {3}},
  };
  for (const Case& c : cases) {
    card.write_wp(c.bytes);
    EXPECT_EQ(walk(c.ident), c.indexes) << c.what;
  }

  // Unsorted: the search may miss, but whatever it reports is a real record of the ident.
  std::vector<Waypoint> shuffled = shared_idents_world();
  std::swap(shuffled[0], shuffled[7]);
  card.write_wp(shuffled);
  for (const char* ident : {"AAA  ", "BOS  ", "ZZZZZ", "CON  "})
    for (std::uint16_t index : walk(ident)) EXPECT_EQ(ident_of(shuffled.at(index)), ident);
}

TEST_F(Lookup, NoOpenWaypointFileFindsNothing) {
  Waypoint w;
  EXPECT_FALSE(find_waypoint("BOS  ", w, FIND_FIRST));
  EXPECT_FALSE(find_waypoint("BOS  ", w, FIND_NEXT));
}

}  // namespace
