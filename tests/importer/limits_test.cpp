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
  EXPECT_NE(r.err.find("(--fixes airway: 0 waypoints, --fixes none: 0 waypoints)"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("A build that fits: --fixes airway, or --region "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("the database holds at most 65535 waypoints (wp.db), 65535 airway points (AWY.DB)"),
            std::string::npos)
      << r.err;
  expect_untouched(dir);
}

// The region a failed build names, taken from its message; empty when there is none.
std::string named_region(const std::string& err) {
  const std::string::size_type at = err.find("--region ");
  if (at == std::string::npos) return {};
  const std::string::size_type from = at + 9;
  return err.substr(from, err.find(' ', from) - from);
}

// Airway V9 through `count` points, 0.001 degree apart eastward: `count` AWY.DB points.
std::string airway_file(int count, double lat, double lon0) {
  std::string text = "I\n640 Version - data cycle 2025.10, limits test\n\n";
  char line[160];
  for (int i = 0; i + 1 < count; ++i) {
    std::snprintf(line, sizeof line, "%s %.6f %.6f %s %.6f %.6f 1 030 180 V9\n", ident_of(i).c_str(), lat + (i / 300) * 0.01,
                  lon0 + (i % 300) * 0.001, ident_of(i + 1).c_str(), lat + ((i + 1) / 300) * 0.01,
                  lon0 + ((i + 1) % 300) * 0.001);
    text += line;
  }
  return text + "99\n";
}

TEST(Limits, TooManyPointsNameABuildThatSucceeds) {
  // Too many airway points: no --fixes choice helps, a region does.
  TempDir dir;
  write_text(dir / "awy.dat", airway_file(65600, 10.0, 20.0));
  std::filesystem::create_directory(dir / "out");
  write_text(dir / "out/wp.db", "old");
  const RunResult airways = run_crvdb({"build", "--awy", dir / "awy.dat", "--fixes", "none", "--out", dir / "out",
                                       "--cycle", "2510"});
  EXPECT_EQ(airways.status, 1);
  EXPECT_NE(airways.err.find("AWY.DB would hold 65600 airway points, more than its limit of 65535, whatever --fixes "
                             "keeps. A build that fits: --region "),
            std::string::npos)
      << airways.err;
  expect_untouched(dir);
  const std::string region = named_region(airways.err);
  ASSERT_FALSE(region.empty());
  const RunResult narrowed = run_crvdb({"build", "--awy", dir / "awy.dat", "--fixes", "none", "--region", region,
                                        "--out", dir / "narrowed", "--cycle", "2510"});
  EXPECT_EQ(narrowed.status, 0) << narrowed.err;

  // Too many waypoints, none on an airway: --fixes airway would fit, and so would the region.
  write_text(dir / "fix.dat", fix_file(70000, 30.0, -100.0, 0.05));
  const RunResult fixes = run_crvdb({"build", "--fix", dir / "fix.dat", "--out", dir / "out", "--cycle", "2510"});
  EXPECT_EQ(fixes.status, 1);
  const std::string fix_region = named_region(fixes.err);
  ASSERT_FALSE(fix_region.empty()) << fixes.err;
  const RunResult fits = run_crvdb(
      {"build", "--fix", dir / "fix.dat", "--region", fix_region, "--out", dir / "fits", "--cycle", "2510"});
  EXPECT_EQ(fits.status, 0) << fits.err;
}

TEST(Limits, AMapCellHoldsAtMost500Features) {
  TempDir dir;
  // Spacing 0.001 degree, 300 to a row: 500 fixes fit in the cell 42-42.5 N, 71-71.5 W.
  write_text(dir / "fix500.dat", fix_file(500, 42.1, -71.4, 0.001));
  EXPECT_EQ(run_crvdb({"build", "--fix", dir / "fix500.dat", "--map-fixes", "all", "--out", dir / "ok", "--cycle",
                       "2510"}).status,
            0);

  write_text(dir / "fix.dat", fix_file(501, 42.1, -71.4, 0.001));
  std::filesystem::create_directory(dir / "out");
  write_text(dir / "out/wp.db", "old");
  // Fixes on no airway are on the map only when asked for.
  const RunResult shown = run_crvdb({"build", "--fix", dir / "fix.dat", "--out", dir / "shown", "--cycle", "2510"});
  EXPECT_EQ(shown.status, 0) << shown.err;
  const RunResult r = run_crvdb(
      {"build", "--fix", dir / "fix.dat", "--map-fixes", "all", "--out", dir / "out", "--cycle", "2510"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the map cell at 42.0N 71.0W would hold 501 features"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("limit of 500 per cell: show fewer fixes (--map-fixes en-route or --map-fixes none)"),
            std::string::npos)
      << r.err;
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
