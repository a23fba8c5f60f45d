// Hostile input stays bounded: an endless line is one malformed row, rows outside the
// region or without a position are dropped as they are read, a huge outline is simplified
// in n log n, and running out of memory is a failure with a message, not a crash. The
// memory bound is checked on the program itself, under a limit of its address space.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "test_support.h"

namespace {

using namespace crvdb_test;

constexpr long MEMORY_LIMIT_MB = 512;
constexpr const char* APT_HEAD = "I\n1000 Version - data cycle 2013.10\n\n";

// Within the address-space limit, and within a quarter of it resident (which is what
// shows the bound under AddressSanitizer).
void expect_within_limit(const BoundedRun& run) {
  EXPECT_GT(run.peak_rss_mb, 0);
  EXPECT_LT(run.peak_rss_mb, MEMORY_LIMIT_MB / 4) << "peak resident memory " << run.peak_rss_mb << " MB";
}

// "DP 41:59.999999 N 071:00.000000 W" for a position, minutes to six decimals.
std::string openair_point(double lat, double lon_west) {
  auto angle = [](double deg) {
    const double minutes = std::round(deg * 60.0 * 1e6) / 1e6;
    const double whole = std::floor(minutes / 60.0);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%09.6f", static_cast<int>(whole), minutes - whole * 60.0);
    return std::string(text);
  };
  return "DP " + angle(lat) + " N " + angle(lon_west) + " W\n";
}

TEST(HostileInput, AnEndlessLineIsOneMalformedRow) {
  TempDir dir;
  // One airport header whose name runs on for 512 MiB: the gzip file is half a megabyte.
  write_gzip_repeated(dir / "apt.dat.gz", std::string(APT_HEAD) + "1 10 0 0 KAAA ", std::string(4096, 'x'),
                      131072, "\n1 20 0 0 KBBB Short Field\n100 30 1 0 0.25 0 0 0 09 42.0 -71.0 0 0 1 0 0 0 "
                              "27 42.0 -70.99 0 0 1 0 0 0\n99\n");
  const BoundedRun run =
      run_crvdb_bounded({"build", "--apt", dir / "apt.dat.gz", "--out", dir / "db", "--cycle", "1310"}, MEMORY_LIMIT_MB);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("apt.dat.gz:4: line is longer than 65536 bytes (line skipped)"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("1 malformed input line skipped"), std::string::npos) << run.err;
  expect_within_limit(run);
  const auto wps = read_records<Waypoint>(dir / "db/wp.db");
  ASSERT_EQ(wps.size(), 1u);
  EXPECT_EQ(text(wps[0].ident), "KBBB");
}

TEST(HostileInput, AirportsAreDroppedAsTheyAreRead) {
  TempDir dir;
  // 800,000 airports: those without a position are reported as they end, those with
  // one outside the region are never kept. Memory follows the region, not the input.
  write_gzip_repeated(dir / "apt.dat.gz", APT_HEAD,
                      "1 0 0 0 KNOP\n1 0 0 0 KFAR\n14 10.0 10.0 0 0 Tower\n", 400000, "99\n");
  const BoundedRun run = run_crvdb_bounded({"build", "--apt", dir / "apt.dat.gz", "--region", "40,-75,45,-70",
                                            "--out", dir / "db", "--cycle", "1310"},
                                           MEMORY_LIMIT_MB);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("airport has no runway, helipad or tower position"), std::string::npos);
  EXPECT_NE(run.err.find("400000 malformed input lines skipped"), std::string::npos) << run.err;
  expect_within_limit(run);
  EXPECT_TRUE(read_records<Waypoint>(dir / "db/wp.db").empty());
}

TEST(HostileInput, MoreAirportsInTheRegionThanTheDatabaseHoldsStopTheBuild) {
  TempDir dir;
  write_gzip_repeated(dir / "apt.dat.gz", APT_HEAD, "1 0 0 0 KIN\n14 42.0 -71.0 0 0 Tower\n", 70000, "99\n");
  std::filesystem::create_directory(dir / "out");
  write_text(dir / "out/wp.db", "old");
  const RunResult r = run_crvdb({"build", "--apt", dir / "apt.dat.gz", "--out", dir / "out", "--cycle", "1310"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("apt.dat.gz: more than 65535 airports inside the region: narrow --region"), std::string::npos)
      << r.err;
  EXPECT_EQ(read_bytes(dir / "out/wp.db"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
}

// A circle of 300 nm drawn with 100,000 vertices: simplified to the map's limit in
// n log n (the quadratic way took minutes), keeping its shape.
TEST(HostileInput, AHugeOutlineIsSimplifiedQuickly) {
  TempDir dir;
  std::string text = "AC R\nAN HUGE\n";
  const int vertices = 100000;
  for (int i = 0; i < vertices; ++i) {
    const double a = i * 2 * 3.14159265358979 / vertices;
    text += openair_point(42.0 + std::cos(a) * 5.0, 71.0 - std::sin(a) * 5.0 / std::cos(42.0 * 3.14159265358979 / 180));
  }
  write_text(dir / "air.txt", text);
  const RunResult r = run_crvdb({"build", "--airspace", dir / "air.txt", "--out", dir / "out", "--cycle", "2510"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("airspace outline simplified from 100001 to 350 elements"), std::string::npos) << r.err;
  const auto headers = read_records<SuaHeader>(dir / "out/sua.db");
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0].element_count, 350);
  // Still the circle: its box is the circle's.
  EXPECT_NEAR(headers[0].max_lat / 100.0, 47.0, 0.011);
  EXPECT_NEAR(headers[0].min_lat / 100.0, 37.0, 0.011);
}

// Out of memory is a failure with a message (status 1), and --out stays as it was,
// whether the memory runs out in a reader's unpacking or in the build after it.
TEST(HostileInput, RunningOutOfMemoryIsAFailureWithAMessage) {
  if (!address_space_can_be_limited()) GTEST_SKIP() << "AddressSanitizer reserves the address space; no limit can be set";
  TempDir dir;
  std::string fixes = "I\n600 Version - data cycle 2013.10\n\n";
  char line[64];
  for (int i = 0; i < 60000; ++i) {
    std::snprintf(line, sizeof line, "%.6f %.6f F%04d\n", 30.0 + (i / 300) * 0.05, -100.0 + (i % 300) * 0.05, i % 10000);
    fixes += line;
  }
  write_text(dir / "fix.dat", fixes + "99\n");
  std::filesystem::create_directory(dir / "out");
  write_text(dir / "out/wp.db", "old");
  const BoundedRun run = run_crvdb_bounded({"build", "--fix", dir / "fix.dat", "--out", dir / "out"}, 24);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("crvdb: error: out of memory: the build stopped; nothing was written"), std::string::npos)
      << run.err;
  EXPECT_EQ(read_bytes(dir / "out/wp.db"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "out"), std::filesystem::directory_iterator{}), 1)
      << "only the old wp.db is in --out";
}

}  // namespace
