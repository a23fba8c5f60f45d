// The OpenAir reader: the coordinate forms real files use, the altitude labels, and the
// block rules (arc direction reset, terrain skipped, blocks ended by the next AC).
#include <gtest/gtest.h>

#include <filesystem>

#include "mapping.h"
#include "openair_reader.h"
#include "test_support.h"

namespace {

using namespace crvdb;

TEST(OpenAirCoordinates, FormsSeenInRealFiles) {
  struct Case {
    const char* text;
    double lat, lon;
  };
  const Case cases[] = {
      {"39:29.9 N 119:46.1W", 39 + 29.9 / 60, -(119 + 46.1 / 60)},
      {"49:28:00.0N 5:28:59.11 E", 49 + 28 / 60.0, 5 + 28 / 60.0 + 59.11 / 3600},
      {"44:59:24.69 N 001:00:00 W", 44 + 59 / 60.0 + 24.69 / 3600, -1.0},
      {"60:37:08.N 005:10:00E", 60 + 37 / 60.0 + 8 / 3600.0, 5 + 10 / 60.0},
      {"36:41:00 N 115:56:10 W    c29", 36 + 41 / 60.0, -(115 + 56 / 60.0 + 10 / 3600.0)},
      {"33:30:00 S 070:40:00 W", -33.5, -(70 + 40 / 60.0)},
      {"42:00:00N,071:00:00W", 42.0, -71.0},
  };
  for (const auto& c : cases) {
    std::string_view s = c.text;
    LatLon p;
    ASSERT_TRUE(parse_openair_coordinate(s, p)) << c.text;
    EXPECT_NEAR(p.lat, c.lat, 1e-9) << c.text;
    EXPECT_NEAR(p.lon, c.lon, 1e-9) << c.text;
  }
  for (const char* bad : {"45:59:59.54 S", "392900N 1194600W", "012:11:72 N 001:00:00 W", "91:00:00 N 001:00:00 W",
                          "42:00:00 X 071:00:00 W", "", "N 42 W 71"}) {
    std::string_view s = bad;
    LatLon p;
    EXPECT_FALSE(parse_openair_coordinate(s, p)) << bad;
  }
}

TEST(OpenAirAltitudes, ShortLabels) {
  const std::pair<const char*, const char*> cases[] = {
      {"SFC", "SFC"},       {"GND", "SFC"},        {"0", "SFC"},          {"FL180", "FL180"},
      {"FL 95", "FL95"},    {"8400 ft", "84"},     {"2600ft", "26"},      {"6400MSL", "64"},
      {"1200AGL", "12AGL"}, {"100 Agl", "1AGL"},   {"500 ft agl", "5AGL"}, {"40000ft MSL", "400"},
      {"1500m", "49"},      {"UNL", "UNL"},        {"UNLIMITED", "UNL"},   {"UNLIM (Mon-Fri)", "UNL"},
      {"Ask on 122.8", "?"}, {"NOTAM", "?"},       {"", "?"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(altitude_label(in), out) << in;
}

std::vector<OpenAirSpace> parse(const std::string& text, long* malformed = nullptr) {
  crvdb_test::TempDir dir;
  crvdb_test::write_text(dir / "a.txt", text);
  std::vector<OpenAirSpace> spaces;
  Diagnostics d(nullptr);
  EXPECT_TRUE(read_openair(dir / "a.txt", spaces, d));
  if (malformed) *malformed = d.malformed_count();
  return spaces;
}

TEST(OpenAirBlocks, DirectionResetsAtEveryAirspaceAndBlocksEndAtTheNextAc) {
  const auto spaces = parse(
      "\xEF\xBB\xBF* a file with a byte order mark and CRLF line ends\r\n"
      "AC R\r\nAN FIRST\r\nV D=-\r\nV X=42:00:00 N 071:00:00 W\r\nDA 5, 90, 0\r\n"
      "AC R\r\nAN SECOND\r\nV X=42:00:00 N 071:00:00 W\r\nDA 5, 0, 90\r\n"
      "TO TERRAIN\r\nDP 10:00:00 N 010:00:00 E\r\n"
      "AC Q\r\nAN THIRD\r\nAL 2000\r\nAH 4000\r\nAY DANGER\r\n"
      "DP 42:00:00 N 071:00:00 W\r\nDP 42:10:00 N 071:00:00 W\r\nDP 42:10:00 N 071:10:00 W\r\n");
  ASSERT_EQ(spaces.size(), 3u);
  EXPECT_EQ(spaces[0].name, "FIRST");
  ASSERT_EQ(spaces[0].pieces.size(), 1u);
  EXPECT_FALSE(spaces[0].pieces[0].clockwise);
  ASSERT_EQ(spaces[1].pieces.size(), 1u);  // the terrain point is not part of SECOND
  EXPECT_TRUE(spaces[1].pieces[0].clockwise);
  EXPECT_EQ(spaces[2].pieces.size(), 3u);
  EXPECT_EQ(airspace_class(spaces[2]), "Q");
  EXPECT_EQ(spaces[2].floor, "2000");
}

TEST(OpenAirBlocks, ArcByPointsTakesRadiusFromItsStart) {
  const auto spaces = parse(
      "AC C\nAN DB\nV X=42:00:00 N 071:00:00 W\n"
      "DB 42:05:00 N 071:00:00 W , 42:00:00 N 070:53:17 W\n");
  ASSERT_EQ(spaces.size(), 1u);
  const OutlinePiece& arc = spaces[0].pieces.at(0);
  EXPECT_EQ(arc.kind, OutlinePiece::ARC);
  EXPECT_NEAR(arc.radius_nm, 5.0, 1e-6);
  EXPECT_NEAR(arc.start_deg, 0.0, 1e-6);
  EXPECT_NEAR(arc.end_deg, 90.0, 0.1);
}

TEST(OpenAirBlocks, MalformedLinesAreCountedAndSkipped) {
  long malformed = 0;
  const auto spaces = parse(
      "DP 42:00:00 N 071:00:00 W\n"           // before any AC
      "AC R\nAN BAD\nDC 2\n"                    // no centre yet
      "V X=42:00:00 N 071:00:00 W\nDC 45:59:59.54 S\nDC -3\nDA 5, 10\nZZ what\nDC 2\n"
      "AC R\nAN EMPTY\n",                        // no outline at all
      &malformed);
  ASSERT_EQ(spaces.size(), 1u);
  EXPECT_EQ(spaces[0].pieces.size(), 1u);
  EXPECT_EQ(malformed, 7);
}

// A file that is not OpenAir (an X-Plane file, a file of prose, one without any airspace)
// stops the build, naming the file and its first record; nothing is written.
TEST(OpenAirFiles, AFileThatIsNotOpenAirStopsTheBuild) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"I\n1000 Version - data cycle 2013.10\n", "a.txt:1: not an OpenAir file: \"I\" is not an OpenAir record"},
      {"* airspace of the region\n\nThese are my notes.\nAC R\n",
       "a.txt:3: not an OpenAir file: \"THESE ARE MY NOTES.\" is not an OpenAir record"},
      {"* only comments\n\n", "a.txt: not an OpenAir file: it holds no airspace (no AC record)"},
  };
  for (const auto& c : cases) {
    crvdb_test::TempDir dir;
    crvdb_test::write_text(dir / "a.txt", c.text);
    const auto r = crvdb_test::run_crvdb({"build", "--airspace", dir / "a.txt", "--out", dir / "out"});
    EXPECT_EQ(r.status, 1) << c.text;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out/sua.db"));
  }
}

}  // namespace
