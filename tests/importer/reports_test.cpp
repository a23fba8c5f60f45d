// What a build tells of values it cannot keep as they are: an airway MEA above what
// AWY.DB holds is stored at its limit and counted; a number out of its range is told as
// out of range, not as a field that is no number.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

using namespace crvdb_test;

TEST(Reports, AnMeaAboveTheFieldIsStoredAtItsLimitAndCounted) {
  TempDir dir;
  // Japan's B467 carries 33,200 ft; R452 the same on a second segment; V1 an MEA that fits.
  write_text(dir / "awy.dat",
             "I\n640 Version - data cycle 2013.10\n\n"
             "ALPHA 35.000000 139.000000 BRAVO 35.500000 139.500000 2 332 600 B467\n"
             "BRAVO 35.500000 139.500000 CHARL 36.000000 140.000000 2 332 600 R452\n"
             "CHARL 36.000000 140.000000 DELTA 36.500000 140.500000 1 050 180 V1\n99\n");
  const RunResult r = run_crvdb({"build", "--awy", dir / "awy.dat", "--out", dir / "db"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("2 airway segments have an MEA above 32767 ft (up to 33200 ft), stored as 32767 ft"),
            std::string::npos)
      << r.err;
  const auto points = read_records<AirwayPoint>(dir / "db/AWY.DB");
  ASSERT_EQ(points.size(), 6u);
  for (const AirwayPoint& p : points)
    if (text(p.airway) == "B467" && text(p.fix) == "ALPHA") {
      EXPECT_EQ(p.mea, 32767);
    }
}

TEST(Reports, ANumberOutOfRangeIsToldAsOutOfRange) {
  const struct {
    const char* option;
    const char* header;
    const char* row;
    const char* message;
  } cases[] = {
      {"--nav", "810", "2  42.0 -71.0 0 -5 50 0.0 ND  NEGATIVE NDB", "frequency -5 is out of range (0 to 1000000)"},
      {"--nav", "810", "2  42.0 -71.0 0 abc 50 0.0 ND  TEXT NDB", "frequency is not a number"},
      {"--nav", "810", "2  95.0 -71.0 0 375 50 0.0 ND  NORTH NDB", "latitude 95 is out of range (-90 to 90)"},
      {"--fix", "600", "42.0 -181.5 FIXAA", "fix longitude -181.5 is out of range (-180 to 180)"},
      {"--awy", "640", "AAAAA 42.0 -71.0 BBBBB 42.5 -71.5 1 1200 180 V1", "airway base 1200 is out of range (0 to 999)"},
      {"--apt", "1000", "1 40000 0 0 KXXX Too High", "airport elevation 40000 is out of range (-30000 to 30000)"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    write_text(dir / "in.dat", std::string("I\n") + c.header + " Version - data cycle 2013.10\n\n" + c.row + "\n99\n");
    const RunResult r = run_crvdb({"build", c.option, dir / "in.dat", "--out", dir / "db"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(std::string("in.dat:4: ") + c.message), std::string::npos) << r.err;
  }
}

}  // namespace
