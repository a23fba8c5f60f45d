// Current X-Plane data: --from finds X-Plane 11 and 12's names (earth_nav.dat,
// earth_fix.dat, earth_awy.dat, a scenery folder's apt.dat, an installation's folders), the
// current versions of every format are read (apt 1100 and 1200, nav 1100, 1150 and 1200,
// fix 1101 and 1200, awy 1100 and 1101), and earth_awy.dat's segments find their ends among
// the fixes and navaids of the same build. Missing inputs are named in warnings.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "db/facility_types.h"
#include "db/fields.h"
#include "test_support.h"

namespace {

using namespace crvdb_test;

constexpr const char* REGION = "41.5,-71.5,42.5,-70.5";

struct Built {
  RunResult run;
  std::vector<Waypoint> waypoints;
  std::set<std::string> map_idents;  // map.db's waypoint features
  std::vector<AirwayPoint> airways;
  std::vector<IlsRecord> ils;
  std::vector<FrequencyRecord> freqs;
};

Built build(const TempDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), "build");
  for (const char* a : {"--region", REGION, "--out"}) args.push_back(a);
  args.push_back(dir / "db");
  Built b;
  b.run = run_crvdb(args);
  b.waypoints = read_records<Waypoint>(dir / "db/wp.db");
  for (const MapRecord& m : read_records<MapRecord>(dir / "db/map.db"))
    if (m.type != MAP_SUA_REFERENCE) b.map_idents.insert(text(m.ident));
  b.airways = read_records<AirwayPoint>(dir / "db/AWY.DB");
  b.ils = read_records<IlsRecord>(dir / "db/ils.db");
  b.freqs = read_records<FrequencyRecord>(dir / "db/frq.db");
  return b;
}

// airway name -> its points' idents in AWY.DB order
std::map<std::string, std::vector<std::string>> airway_points(const std::vector<AirwayPoint>& points) {
  std::map<std::string, std::vector<std::string>> by_name;
  for (const AirwayPoint& p : points) by_name[text(p.airway)].push_back(text(p.fix));
  return by_name;
}

TEST(CurrentData, XPlane11FilesOfAFolderBuildWithTheirAirways) {
  TempDir dir;
  const Built b = build(dir, {"--from", fixture("xplane11")});
  ASSERT_EQ(b.run.status, 0) << b.run.err;
  EXPECT_EQ(b.run.err.find("this build has no"), std::string::npos) << b.run.err;
  const Waypoint& airport = waypoint(b.waypoints, "KXPA");  // apt 1100, its 1302 datum
  EXPECT_EQ(airport.lat, to_db_units(42.1));
  EXPECT_EQ(airport.type, FAC_AIRPORT_18);
  EXPECT_EQ(waypoint(b.waypoints, "BOS").type, FAC_VORTAC);  // nav 1100 with its region columns
  EXPECT_EQ(waypoint(b.waypoints, "BOS").mag_var, 15);
  EXPECT_EQ(waypoint(b.waypoints, "ND").type, FAC_NDB);
  ASSERT_EQ(b.ils.size(), 1u);
  EXPECT_FLOAT_EQ(b.ils[0].course, 90.0F);
  EXPECT_EQ(waypoint(b.waypoints, "ALPHX").type, 129);  // fix 1101, on a low airway
  EXPECT_EQ(waypoint(b.waypoints, "BRAVX").type, 131);  // on a low and a high airway
  EXPECT_EQ(waypoint(b.waypoints, "FINAL").type, 132);  // a terminal fix, on no airway
  // The map shows the airway fixes and CHRLX, whose airway V99 is lost but which the file
  // marks enroute; not the terminal fix.
  for (const char* ident : {"ALPHX", "BRAVX", "CHRLX", "KXPA", "BOS"}) EXPECT_EQ(b.map_idents.count(ident), 1u) << ident;
  EXPECT_EQ(b.map_idents.count("FINAL"), 0u);

  // awy 1100: ends found by ident, region and kind, mapped as awy.dat 640's.
  const auto airways = airway_points(b.airways);
  EXPECT_EQ(airways.at("V1"), (std::vector<std::string>{"BOS", "ALPHX", "BRAVX"}));
  EXPECT_EQ(airways.at("V16"), (std::vector<std::string>{"ALPHX", "BOS"}));
  EXPECT_EQ(airways.at("J55"), (std::vector<std::string>{"BRAVX", "ND"}));
  EXPECT_EQ(airways.count("V99"), 0u);
  for (const AirwayPoint& p : b.airways)
    if (text(p.fix) == "BRAVX") {
      EXPECT_EQ(p.lat, to_db_units(42.35));
    }
  EXPECT_NE(b.run.err.find("earth_awy.dat:7: airway point NOPEX (K6, fix) is in neither the fixes nor the navaids read"),
            std::string::npos)
      << b.run.err;
}

TEST(CurrentData, XPlane12InstallationFoldersAreFound) {
  TempDir dir;
  const Built b = build(dir, {"--from", fixture("xplane12")});
  ASSERT_EQ(b.run.status, 0) << b.run.err;
  // apt 1200 from Global Scenery, nav 1200 from Custom Data, fix 1200 and awy 1101 from
  // Resources/default data.
  const Waypoint& airport = waypoint(b.waypoints, "KXPB");
  EXPECT_EQ(airport.lat, to_db_units(42.3));
  ASSERT_EQ(airport.freq_count, 2);
  // 1050 rows in kHz, in kind order: CTAF, then ATIS.
  EXPECT_FLOAT_EQ(b.freqs[airport.first_freq - 1].freq, 122.725F);
  EXPECT_FLOAT_EQ(b.freqs[airport.first_freq].freq, 128.275F);
  EXPECT_EQ(waypoint(b.waypoints, "BOS").type, FAC_VORTAC);
  EXPECT_EQ(waypoint(b.waypoints, "VFRPT").type, 132);
  EXPECT_EQ(b.map_idents.count("VFRPT"), 0u);  // a VFR point of KXPB's terminal area
  EXPECT_EQ(b.map_idents.count("ALPHX"), 1u);
  EXPECT_EQ(airway_points(b.airways).at("V1"), (std::vector<std::string>{"BOS", "ALPHX", "BRAVX"}));
  // No poi.dat, but the airports name their cities: CITY.DB has them, and no warning says
  // otherwise.
  EXPECT_FALSE(read_records<NameRecord>(dir / "db/CITY.DB").empty());
  EXPECT_EQ(b.run.err.find("poi.dat"), std::string::npos) << b.run.err;
}

TEST(CurrentData, Nav1150LocalizerCoursesDropTheirMagneticPart) {
  TempDir dir;
  const Built b = build(dir, {"--from", fixture("xplane11"), "--nav", fixture("xplane11/nav1150.dat")});
  ASSERT_EQ(b.run.status, 0) << b.run.err;
  ASSERT_EQ(b.ils.size(), 1u);
  EXPECT_FLOAT_EQ(b.ils[0].course, 90.0F);
  EXPECT_EQ(waypoint(b.waypoints, "BOS").type, FAC_VORTAC);
}

TEST(CurrentData, MissingInputsAreNamedInWarnings) {
  TempDir dir;
  write_text(dir / "earth_awy.dat", "I\n1100 Version - data cycle 2510\n\nBOS K6 3 ALPHX K6 11 N 1 50 180 V1\n99\n");
  const RunResult r = run_crvdb({"build", "--from", dir.path(), "--out", dir / "db"});
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* warning :
       {"crvdb: warning: " , "no apt.dat found (looked for Airports/apt.dat.gz", "the database has no airports",
        "no nav.dat found", "earth_nav.dat", "no fix.dat found", "this build has no navaid file",
        "no poi.dat found (looked for Navaids/poi.dat.gz", "the database has no city names",
        "the database will have no VORs, NDBs or approaches", "this build has no fix file",
        "earth_awy.dat:4: airway point BOS (K6, VHF navaid) is in neither the fixes nor the navaids read"})
    EXPECT_NE(r.err.find(warning), std::string::npos) << warning << "\n" << r.err;
}

}  // namespace
