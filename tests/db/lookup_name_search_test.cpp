// The facility-name and city searches: the prefix search of NAME.DB and CITY.DB and the
// pages of six matches.
#include <gtest/gtest.h>

#include "db/facility_types.h"
#include "db/name_search.h"
#include "db/waypoint_lookup.h"
#include "lookup_fixture.h"
#include "platform/files.h"
#include "support/test_host.h"
#include "ui/screen.h"

namespace {

constexpr int STILL_WAITING = 1000;

std::string row_text(int row, int col, std::size_t count) {
  return screen_row(row).substr(col, count);
}

// Nine airports; eight names begin with "SPRING", one city holds two of them. NAME.DB
// record n names wp.db record n (1-based) except that AAR heads the file.
class NameSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    set_video_mode(7);
    std::vector<Waypoint> world;
    for (int i = 0; i < 9; ++i) {
      Waypoint w = make_waypoint(FAC_AIRPORT_18, ("S" + std::to_string(i)).c_str(), 42.0 + i, 72.0);
      w.name_rec = static_cast<std::uint16_t>(i + 1);
      w.city_rec = static_cast<std::uint16_t>(i + 1);
      world.push_back(w);
    }
    world[0] = make_waypoint(FAC_AIRPORT_18, "AAR", 40.0, 72.0);
    world[0].name_rec = 1;
    world[0].city_rec = 1;
    card.write_wp(world);
    std::vector<NameRecord> names{make_name("ALBANY INTL", 1)};
    for (int i = 1; i < 9; ++i)
      names.push_back(make_name(("SPRINGFIELD " + std::to_string(i)).c_str(),
                                static_cast<std::uint16_t>(i + 1)));
    card.write("NAME.DB", names);
    std::vector<NameRecord> cities{make_name("ALBANY", 1), make_name("ALBANY", 2)};
    for (int i = 2; i < 9; ++i)
      cities.push_back(
          make_name(("TOWN " + std::to_string(i)).c_str(), static_cast<std::uint16_t>(i + 1)));
    card.write("CITY.DB", cities);
  }
  int run(const char* text, char which, const std::string& keys) {
    host.type(keys);
    try {
      return search_name_or_city(found, text, which);
    } catch (const KeysExhausted&) {
      return STILL_WAITING;
    }
  }
  // The ident column of each line of the page now shown.
  static std::vector<std::string> page_idents() {
    std::vector<std::string> idents;
    for (int row = 2; row <= 12; row += 2)
      if (screen_row(row).substr(0, 2) != "  ") idents.push_back(screen_row(row).substr(11, 5));
    return idents;
  }
  CardDir card;
  TestHost host;
  Waypoint found;
};

TEST_F(NameSearch, EightMatchesPageAsSixAndTwoAndViewStartsAgain) {
  using Idents = std::vector<std::string>;
  EXPECT_EQ(run("SPRING", 'N', ""), STILL_WAITING);
  EXPECT_EQ(page_idents(), (Idents{"S1   ", "S2   ", "S3   ", "S4   ", "S5   ", "S6   "}));
  EXPECT_EQ(row_text(2, 0, 40), " 1 AIRPORT S1              SPRINGFIELD 1");
  EXPECT_EQ(row_text(3, 0, 39), "   CITY:                         ALBANY");
  EXPECT_EQ(row_text(15, 0, 34), "Select # or (Q)uit or (V)iew more:");

  EXPECT_EQ(run("SPRING", 'N', "v"), STILL_WAITING);
  EXPECT_EQ(page_idents(), (Idents{"S7   ", "S8   "}));
  EXPECT_EQ(row_text(6, 0, 40), std::string(40, ' ')) << "rows the page did not use are cleared";
  EXPECT_EQ(row_text(15, 0, 40), "Select # or (Q)uit or (V)iew again:     ");

  EXPECT_EQ(run("SPRING", 'N', "vv"), STILL_WAITING);
  EXPECT_EQ(page_idents(), (Idents{"S1   ", "S2   ", "S3   ", "S4   ", "S5   ", "S6   "}));
}

TEST_F(NameSearch, ADigitOnThePageChoosesItsFacility) {
  struct Case {
    const char* text;
    char which;
    const char* keys;
    int result;
    const char* ident;
    std::uint16_t index;
  };
  const Case cases[] = {
      {"SPRING", 'N', "2", 1, "S2   ", 2}, {"SPRING", 'N', "v2", 1, "S8   ", 8},
      {"SPRING", 'N', "v3q", 0, "", 0},     // only two lines on that page
      {"SPRING", 'N', "xQ", 0, "", 0},      // other keys ask again
      {"ALB", 'N', "1", 1, "AAR  ", 0},     // the first record of NAME.DB
      {"ALBANY", 'C', "2", 1, "S1   ", 1},  // the first records of CITY.DB
      {"TOWN 5", 'C', "1", 1, "S5   ", 5},
  };
  for (const Case& c : cases) {
    last_found_index = 99;
    EXPECT_EQ(run(c.text, c.which, c.keys), c.result) << c.text << " " << c.keys;
    if (c.result != 1) continue;
    EXPECT_EQ(ident_of(found), c.ident) << c.text << " " << c.keys;
    EXPECT_EQ(last_found_index, c.index) << c.text << " " << c.keys;
  }
}

TEST_F(NameSearch, ACitySearchShowsTheFacilityNameFromTheNameFile) {
  EXPECT_EQ(run("ALBANY", 'C', ""), STILL_WAITING);
  EXPECT_EQ(row_text(2, 0, 40), " 1 AIRPORT AAR               ALBANY INTL");
  EXPECT_EQ(row_text(3, 0, 39), "   CITY:                         ALBANY");
  EXPECT_EQ(row_text(5, 30, 9), "   ALBANY");
  EXPECT_EQ(row_text(15, 29, 6), "again:");
}

TEST_F(NameSearch, MissingFilesAndNoMatches) {
  EXPECT_EQ(run("ZED", 'N', ""), STILL_WAITING);
  EXPECT_EQ(row_text(6, 15, 10), "NO MATCHES");
  EXPECT_EQ(run("ZED", 'N', "{Enter}"), 0);

  std::filesystem::remove(card / "NAME.DB");
  EXPECT_EQ(run("SPRING", 'N', ""), STILL_WAITING);
  EXPECT_EQ(row_text(10, 5, 23), "NAME FILE NOT INSTALLED");
  // As the secondary file a missing NAME.DB only leaves the names empty.
  EXPECT_EQ(run("TOWN", 'C', ""), STILL_WAITING);
  EXPECT_EQ(row_text(2, 0, 40), " 1 AIRPORT S2" + std::string(27, ' '));
  EXPECT_EQ(row_text(3, 0, 39), "   CITY:                         TOWN 2");

  std::filesystem::remove(card / "CITY.DB");
  EXPECT_EQ(run("TOWN", 'C', ""), STILL_WAITING);
  EXPECT_EQ(row_text(10, 5, 23), "CITY FILE NOT INSTALLED");
}

TEST_F(NameSearch, TheProgramDirectoryIsSearchedWhenTheCardLacksTheFile) {
  TempDir program;
  std::filesystem::rename(card / "NAME.DB", program / "NAME.DB");
  const std::string saved = pal::program_dir();
  pal::set_program_dir(program.path().string());
  EXPECT_EQ(run("SPRING", 'N', "1"), 1);
  pal::set_program_dir(saved);
  EXPECT_EQ(last_found_index, 1);
}

TEST_F(NameSearch, AFacilityIndexPastTheEndOfTheWaypointFileEndsTheSearch) {
  card.write("NAME.DB",
             std::vector<NameRecord>{make_name("GHOST", 500), make_name("GHOST TOWN", 0)});
  EXPECT_EQ(run("GHOST", 'N', ""), 0);
}

}  // namespace
