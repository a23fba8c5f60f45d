// The limits of the formats: a build over any of them fails with a message naming the
// count, the limit and what to narrow, and leaves --out as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "test_support.h"

namespace {

using namespace crvdb_test;

std::string ident_of(int n) {
  std::string s(5, 'A');
  for (int i = 4; i >= 0; --i) {
    s[static_cast<std::size_t>(i)] = static_cast<char>('A' + n % 26);
    n /= 26;
  }
  return s;
}

std::string fix_file(int count, double lat0, double lon0, double step) {
  std::string text = "I\n600 Version - data cycle 2025.10, limits test\n\n";
  char line[96];
  for (int i = 0; i < count; ++i) {
    std::snprintf(line, sizeof line, "%.6f %.6f %s\n", lat0 + (i / 300) * step, lon0 + (i % 300) * step,
                  ident_of(i).c_str());
    text += line;
  }
  return text + "99\n";
}

// An earlier database in --out must survive a failed build untouched.
void expect_untouched(const TempDir& dir) {
  EXPECT_EQ(read_bytes(dir / "out/wp.db"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir / "out")) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);  // no temporary folder left behind
}

TEST(Limits, TooManyWaypointsNamesTheCountAndTheFixRule) {
  TempDir dir;
  write_text(dir / "fix.dat", fix_file(65536, 30.0, -100.0, 0.05));
  std::filesystem::create_directory(dir / "out");
  write_text(dir / "out/wp.db", "old");
  const RunResult r = run_crvdb({"build", "--fix", dir / "fix.dat", "--out", dir / "out", "--cycle", "2510"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("wp.db would hold 65536 waypoints, more than its limit of 65535"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("narrow --region"), std::string::npos);
  EXPECT_NE(r.err.find("--fixes airway: 0 waypoints"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--fixes none: 0 waypoints"), std::string::npos) << r.err;
  expect_untouched(dir);
}

TEST(Limits, AMapCellHoldsAtMost500Features) {
  TempDir dir;
  // Spacing 0.001 degree, 300 to a row: 500 fixes fit in the cell 42-42.5 N, 71-71.5 W.
  write_text(dir / "fix500.dat", fix_file(500, 42.1, -71.4, 0.001));
  EXPECT_EQ(run_crvdb({"build", "--fix", dir / "fix500.dat", "--out", dir / "ok", "--cycle", "2510"}).status, 0);

  write_text(dir / "fix.dat", fix_file(501, 42.1, -71.4, 0.001));
  std::filesystem::create_directory(dir / "out");
  write_text(dir / "out/wp.db", "old");
  const RunResult r = run_crvdb({"build", "--fix", dir / "fix.dat", "--out", dir / "out", "--cycle", "2510"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the map cell at 42.0N 71.0W would hold 501 features"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("limit of 500 per cell: leave out fixes (--fixes airway or --fixes none)"), std::string::npos);
  expect_untouched(dir);
}

TEST(Limits, TooManyMapFeaturesFromAirspaceReferences) {
  // 65 boxes of 16 x 16 degrees, each referenced from 33 x 33 half-degree cells (edges included).
  TempDir dir;
  std::string text;
  for (int i = 0; i < 65; ++i)
    text += "AC R\nAN BIG-BOX\nDP 42:00:00 N 002:00:00 E\nDP 58:00:00 N 002:00:00 E\n"
            "DP 58:00:00 N 018:00:00 E\nDP 42:00:00 N 018:00:00 E\n";
  write_text(dir / "air.txt", text);
  std::filesystem::create_directory(dir / "out");
  write_text(dir / "out/wp.db", "old");
  const RunResult r = run_crvdb({"build", "--airspace", dir / "air.txt", "--out", dir / "out", "--cycle", "2510"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("map.db would hold 70785 features (0 waypoints and 70785 airspace references), more than "
                       "its limit of 65535"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("give fewer --airspace files"), std::string::npos);
  expect_untouched(dir);
}

TEST(Limits, LongOutlinesAreSimplifiedToTheMapsElementLimit) {
  TempDir dir;
  std::string text = "AC R\nAN MANY-VERTICES\n";
  char line[96];
  for (int i = 0; i < 400; ++i) {  // a circle of 10 nm drawn with 400 vertices
    const double a = i * 2 * 3.14159265358979 / 400;
    const double lat = 42.0 + std::cos(a) / 6.0;
    const double lon = 71.0 - std::sin(a) / 6.0 / std::cos(42.0 * 3.14159265358979 / 180);
    std::snprintf(line, sizeof line, "DP %d:%06.3f N %d:%06.3f W\n", static_cast<int>(lat), (lat - static_cast<int>(lat)) * 60,
                  static_cast<int>(lon), (lon - static_cast<int>(lon)) * 60);
    text += line;
  }
  write_text(dir / "air.txt", text);
  const RunResult r = run_crvdb({"build", "--airspace", dir / "air.txt", "--out", dir / "out", "--cycle", "2510"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("airspace outline simplified from 401 to 350 elements"), std::string::npos) << r.err;
  const auto headers = read_records<SuaHeader>(dir / "out/sua.db");
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0].element_count, 350);
}

}  // namespace
