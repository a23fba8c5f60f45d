// The test world of tests/fixtures built by crvdb, checked record by record against values
// worked out by hand from the fixture files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include <zlib.h>

#include "db/designator.h"
#include "db/facility_types.h"
#include "nav/magnetic_model.h"
#include "db/map_cells.h"
#include "geo_math.h"
#include "test_support.h"

namespace {

using namespace crvdb_test;

constexpr double UNITS = 36000.0;

class FixtureWorld : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    result_ = new RunResult(build_fixture_world(*dir_ / "db"));
  }
  static void TearDownTestSuite() {
    delete result_;
    delete dir_;
  }
  static std::string file(const std::string& name) { return *dir_ / ("db/" + name); }
  static std::vector<Waypoint> waypoints() { return read_records<Waypoint>(file("wp.db")); }

  static TempDir* dir_;
  static RunResult* result_;
};
TempDir* FixtureWorld::dir_ = nullptr;
RunResult* FixtureWorld::result_ = nullptr;

TEST_F(FixtureWorld, BuildsAndReportsEachMalformedLineWithFileAndLine) {
  ASSERT_EQ(result_->status, 0) << result_->err;
  for (const char* report : {"apt.dat:48: runway row has fewer than 20 fields",
                             "apt.dat:49: runway end position is not valid",
                             "apt.dat:51: frequency is not a whole number",
                             "apt.dat:52: frequency is outside 100 to 400 MHz",
                             "apt.dat:45: airport has no runway, helipad or tower position",
                             "nav.dat:14:", "fix.dat:12: fix ident",
                             "airspace.txt:57: circle without a centre", "airspace.txt:61: unknown command",
                             "9 malformed input lines skipped",
                             "1 airway segment left out"})
    EXPECT_NE(result_->err.find(report), std::string::npos) << report << "\n" << result_->err;
}

TEST_F(FixtureWorld, WaypointsAreSortedAndOnlyThoseInTheRegion) {
  std::vector<std::string> idents;
  for (const auto& w : waypoints()) idents.push_back(text(w.ident));
  const std::vector<std::string> expected = {"4250N", "ALPHA", "BRAVO", "CHRLY", "DELTA", "DM",   "ECHOO", "GLD1",
                                             "H01",   "KBAD",  "KCLS",  "KMIL",  "KSML",  "KTVP", "KTWR",  "ND",
                                             "PLN",   "S01",   "TAC",   "TW",    "TWV",   "ZULU1"};
  EXPECT_EQ(idents, expected);
}

TEST_F(FixtureWorld, FacilityTypes) {
  const auto wps = waypoints();
  const std::pair<const char*, int> cases[] = {
      {"KTWR", FAC_AIRPORT_18}, {"KSML", FAC_AIRPORT_19}, {"KTVP", FAC_AIRPORT_19}, {"H01", FAC_HELI},
      {"S01", FAC_SEAPLANE},    {"KMIL", FAC_AIRPORT_32}, {"KCLS", FAC_AIRPORT_16}, {"GLD1", FAC_GLIDER},
      {"TWV", FAC_VOR_DME},     {"PLN", FAC_VOR},         {"TAC", FAC_VORTAC},      {"ND", FAC_NDB},
      {"TW", FAC_LOM},          {"DM", FAC_NDB_DME},      {"ALPHA", 129},           {"ECHOO", 129},
      {"CHRLY", 130},           {"BRAVO", 131},           {"DELTA", 132},           {"4250N", 133},
      {"ZULU1", 134}};
  for (const auto& [ident, type] : cases) EXPECT_EQ(waypoint(wps, ident).type, type) << ident;
}

TEST_F(FixtureWorld, PositionsElevationAndVariation) {
  const auto wps = waypoints();
  const Waypoint& ktwr = waypoint(wps, "KTWR");  // midpoint of its first runway
  EXPECT_EQ(ktwr.lat, 42 * 36000);
  EXPECT_EQ(ktwr.lon, 2557260);  // 71.035 W
  EXPECT_EQ(ktwr.elevation, 150);
  EXPECT_EQ(waypoint(wps, "KTVP").lat, 1517400);  // 42.15 from its tower viewpoint
  EXPECT_EQ(waypoint(wps, "TWV").mag_var, 15);     // published -15.0 (15 W)
  EXPECT_EQ(waypoint(wps, "TAC").mag_var, 14);
  // Published 0.0 and every other record: the model at the data's date (AIRAC 2510).
  EXPECT_EQ(waypoint(wps, "PLN").mag_var, magnetic_variation_west(42.2, 71.3, 2025, 10, 2));
  EXPECT_EQ(ktwr.mag_var, magnetic_variation_west(42.0, 71.035, 2025, 10, 2));
  EXPECT_EQ(waypoint(wps, "DELTA").mag_var, magnetic_variation_west(42.4, 71.4, 2025, 10, 2));
}

// 2013 data in Alaska, where the field has moved fastest: the variation is the one of the
// edition valid in 2013 (WMM2010) at the cycle's first day, degrees from the newest
// edition's, as the VORs of the same cycle carry it.
TEST(DataDateVariation, ComesFromTheEditionOfTheDataDate) {
  TempDir dir;
  write_text(dir / "fix.dat", "I\n600 Version - data cycle 2013.10\n\n 71.285400 -156.766000 BRWFX\n99\n");
  const RunResult r = run_crvdb({"build", "--fix", dir / "fix.dat", "--out", dir / "db"});
  ASSERT_EQ(r.status, 0) << r.err;
  const WmmEdition& wmm2010 = wmm_edition_at(2013.7);
  ASSERT_STREQ(wmm2010.name, "WMM2010");
  const int expected = magnetic_variation_west(wmm2010, 71.2854, 156.766, 2013, 9, 19);
  EXPECT_EQ(waypoint(read_records<Waypoint>(dir / "db/wp.db"), "BRWFX").mag_var, expected);
  EXPECT_GE(std::abs(expected - magnetic_variation_west(71.2854, 156.766, 2013, 9, 19)), 4);
}

TEST_F(FixtureWorld, RunwaysWithHeadingAndLengthFromTheirThresholds) {
  const auto wps = waypoints();
  const auto runways = read_records<RunwayRecord>(file("rwy.db"));
  const Waypoint& ktwr = waypoint(wps, "KTWR");
  ASSERT_EQ(ktwr.runway_count, 3);
  struct Expected {
    const char* own;
    const char* opposite;
    int length_ft, heading, lat, lon;
  };
  // Longest first. Lengths on the WGS84 ellipsoid at 42 N: meridian radius 6,364,036 m,
  // prime vertical 6,387,717 m.
  const Expected expected[] = {
      // 18 at 42.02 N to 36 at 41.99 N: 0.03 deg x 6,364,036 m = 3,332.2 m = 10,932 ft.
      {"18", "36", 10932, 180, 1512720, 2557080},
      // 04L at 41.98 N 71.06 W to 22R at 42.00 N 71.04 W: atan2(east, north) = 36.7 deg.
      {"04L", "22R", 9093, 37, 1511280, 2558160},
      // 09 at 71.05 W to 27 at 71.02 W on 42 N: 0.03 deg x 6,387,717 m x cos 42 = 2,485.5 m.
      {"09", "27", 8155, 90, 1512000, 2557800},
  };
  for (int k = 0; k < 3; ++k) {
    const RunwayRecord& r = runways.at(ktwr.first_runway - 1 + k);
    EXPECT_EQ(runway_name(r.designator), expected[k].own);
    EXPECT_EQ(runway_name(opposite_designator(r.designator)), expected[k].opposite);
    EXPECT_EQ(r.length, expected[k].length_ft) << expected[k].own;
    EXPECT_EQ(r.heading, expected[k].heading) << expected[k].own;
    EXPECT_EQ(r.lat, expected[k].lat) << expected[k].own;
    EXPECT_EQ(r.lon, expected[k].lon) << expected[k].own;
  }
  const Waypoint& ksml = waypoint(wps, "KSML");  // published as "6" and "24"
  ASSERT_EQ(ksml.runway_count, 1);
  EXPECT_EQ(runway_name(runways.at(ksml.first_runway - 1).designator), "06");
  EXPECT_EQ(waypoint(wps, "H01").runway_count, 0);  // a helipad has no runway number
  const Waypoint& kbad = waypoint(wps, "KBAD");      // its two broken runway rows skipped
  ASSERT_EQ(kbad.runway_count, 1);
  EXPECT_EQ(runways.at(kbad.first_runway - 1).lat, 1528200);
}

TEST_F(FixtureWorld, FrequencyListOfAnAirport) {
  const auto freqs = read_records<FrequencyRecord>(file("frq.db"));
  const auto wps = waypoints();
  const Waypoint& ktwr = waypoint(wps, "KTWR");
  std::vector<std::pair<int, float>> list;
  for (int k = 0; k < ktwr.freq_count; ++k) {
    const auto& f = freqs.at(ktwr.first_freq - 1 + k);
    list.emplace_back(f.kind, f.freq);
  }
  // By kind; the second 118.30 tower row is gone; 12272 is the 25 kHz channel 122.725.
  const std::vector<std::pair<int, float>> expected = {{1, 122.725F}, {2, 124.75F}, {3, 133.05F}, {5, 118.3F},
                                                       {5, 119.1F},   {6, 121.9F},  {7, 127.2F}};
  EXPECT_EQ(list, expected);
  const Waypoint& twv = waypoint(wps, "TWV");
  ASSERT_EQ(twv.freq_count, 1);
  EXPECT_EQ(freqs.at(twv.first_freq - 1).kind, 10);
  EXPECT_EQ(freqs.at(twv.first_freq - 1).freq, 114.5F);
  EXPECT_EQ(freqs.at(waypoint(wps, "TW").first_freq - 1).freq, 0.375F);  // kHz as MHz
}

TEST_F(FixtureWorld, ApproachesWithTheirLocatorOuterMarker) {
  const auto ils = read_records<IlsRecord>(file("ils.db"));
  const auto wps = waypoints();
  const Waypoint& ktwr = waypoint(wps, "KTWR");
  ASSERT_EQ(ktwr.ils_count, 2);
  const IlsRecord& loc09 = ils.at(ktwr.first_ils - 1);
  const IlsRecord& ils27 = ils.at(ktwr.first_ils);
  EXPECT_EQ(runway_name(loc09.designator), "09");
  EXPECT_EQ(loc09.kind, 2);  // LOC only
  EXPECT_EQ(loc09.course, 90.0F);
  EXPECT_EQ(loc09.freq, 109.7F);
  EXPECT_EQ(loc09.fix_lat, 0);

  EXPECT_EQ(runway_name(ils27.designator), "27");
  EXPECT_EQ(ils27.kind, 1);
  EXPECT_EQ(ils27.course, 270.0F);  // true, as the file gives it
  EXPECT_EQ(ils27.freq, 110.3F);
  EXPECT_EQ(ils27.lat, 1512000);  // the localizer antenna, beyond runway 09's threshold
  EXPECT_EQ(ils27.lon, 2557872);
  EXPECT_EQ(ils27.fix_lat, 1512000);  // the outer marker at 70.91 W, where NDB TW stands
  EXPECT_EQ(ils27.fix_lon, 2552760);
  EXPECT_EQ(text(ils27.fix_ident), "TW");
  EXPECT_EQ(ils27.fix_value, 375);  // the LOM's frequency, kHz
}

TEST_F(FixtureWorld, NamesAndCitiesSortedAndLinkedBothWays) {
  const auto wps = waypoints();
  for (const char* f : {"NAME.DB", "CITY.DB"}) {
    const auto names = read_records<NameRecord>(file(f));
    ASSERT_FALSE(names.empty()) << f;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i > 0) {
        EXPECT_LE(std::memcmp(names[i - 1].text, names[i].text, 30), 0) << f << " " << i;
      }
      const Waypoint& w = wps.at(names[i].wp_rec - 1);
      EXPECT_EQ(std::string(f) == "NAME.DB" ? w.name_rec : w.city_rec, i + 1) << f << " " << i;
    }
  }
  const auto names = read_records<NameRecord>(file("NAME.DB"));
  const auto cities = read_records<NameRecord>(file("CITY.DB"));
  auto name_of = [&](const char* ident) { return text(names.at(waypoint(wps, ident).name_rec - 1).text); };
  auto city_of = [&](const char* ident) { return text(cities.at(waypoint(wps, ident).city_rec - 1).text); };
  EXPECT_EQ(name_of("KTWR"), "TOWERED RUNWAY TEST INTL");
  EXPECT_EQ(name_of("H01"), "HOSPITAL HELIPORT TEST");
  EXPECT_EQ(name_of("KCLS"), "CLOSED TYPE TEST");
  EXPECT_EQ(name_of("TWV"), "TOWER");
  EXPECT_EQ(city_of("KTWR"), "TOWERTON");  // the city 2 nm away over the town 0.4 nm away
  EXPECT_EQ(city_of("KSML"), "SMALLVILLE");
  EXPECT_EQ(city_of("TAC"), "ZURICH SUD");
  EXPECT_EQ(waypoint(wps, "ALPHA").name_rec, 0);
  EXPECT_EQ(waypoint(wps, "ALPHA").city_rec, 0);
}

TEST_F(FixtureWorld, AirwaysInRouteOrderWithMeaGapAndKeepClass) {
  const auto points = read_records<AirwayPoint>(file("AWY.DB"));
  struct Expected {
    const char* airway;
    char keep;
    const char* fix;
    int gap, mea;
  };
  // Each airway walked from its end that sorts first; V1's second piece (ECHOO-ZULU1) sorts
  // before its first and ends in a gap. PLN-BRAVO is listed low (040) and high (180).
  const Expected expected[] = {
      {"J2", ' ', "BRAVO", 0, 18000}, {"J2", ' ', "CHRLY", 0, 19000}, {"J2", 'N', "TAC", 0, 0},
      {"V1", ' ', "ECHOO", 0, 2000},  {"V1", ' ', "ZULU1", 1, 0},     {"V1", 'N', "PLN", 0, 4000},
      {"V1", ' ', "BRAVO", 0, 3000},  {"V1", ' ', "ALPHA", 0, 2500},  {"V1", 'N', "TWV", 0, 0},
  };
  ASSERT_EQ(points.size(), std::size(expected));
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(std::string(points[i].airway, 5), std::string(expected[i].airway) + std::string(5 - std::strlen(expected[i].airway), ' '));
    EXPECT_EQ(points[i].keep, expected[i].keep) << i;
    EXPECT_EQ(text(points[i].fix), expected[i].fix) << i;
    EXPECT_EQ(points[i].gap, expected[i].gap) << i;
    EXPECT_EQ(points[i].mea, expected[i].mea) << i;
  }
  EXPECT_EQ(points[5].lat, to_db_units(42.2));
  EXPECT_EQ(points[5].lon, to_db_units(71.3));
}

// The waypoints of the test world that the default map content leaves in wp.db alone: the
// fix and the grid point on no airway, the heliport and the seaplane base.
const std::set<std::string> OFF_THE_MAP = {"DELTA", "4250N", "H01", "S01"};

TEST_F(FixtureWorld, MapCellsPlaceEveryMapWaypointAndReferenceEveryAirspace) {
  const auto wps = waypoints();
  const auto map = read_records<MapRecord>(file("map.db"));
  const auto geo = read_records<GeoRecord>(file("geo.db"));
  const auto sua = read_records<SuaHeader>(file("sua.db"));
  std::size_t next = 0;
  std::multiset<std::string> seen;
  std::map<std::string, std::set<std::uint32_t>> sua_cells;
  for (std::size_t g = 0; g < geo.size(); ++g) {
    if (g > 0) {
      EXPECT_LT(geo[g - 1].key, geo[g].key);
    }
    EXPECT_EQ(geo[g].first, next);  // the cells tile map.db in order
    next += geo[g].count;
    const auto lat_cell = static_cast<std::uint16_t>(geo[g].key / 720);
    const auto lon_cell = static_cast<std::uint16_t>(geo[g].key % 720);
    for (std::size_t k = geo[g].first; k < geo[g].first + geo[g].count; ++k) {
      const MapRecord& m = map.at(k);
      if (m.type == MAP_SUA_REFERENCE) {
        sua_cells[text(m.ident)].insert(geo[g].key);
        continue;
      }
      const Waypoint& w = waypoint(wps, text(m.ident));
      seen.insert(text(m.ident));
      EXPECT_EQ(m.type, w.type);
      EXPECT_EQ(cell_key(lat_cell_of(w.lat), lon_cell_of(w.lon)), geo[g].key) << text(m.ident);
      // From the corner by distance and bearing, back to the waypoint.
      const crvdb::LatLon corner{cell_corner_lat_deg(lat_cell), -cell_corner_lon_deg(lon_cell)};
      const crvdb::LatLon p = crvdb::sphere_destination(corner, m.brg / 10.0, m.dist / 100.0);
      EXPECT_LT(crvdb::sphere_dist_nm(p, {w.lat / UNITS, -w.lon / UNITS}), 0.05) << text(m.ident);
    }
  }
  EXPECT_EQ(next, map.size());
  std::multiset<std::string> on_map;
  for (const Waypoint& w : wps)
    if (!OFF_THE_MAP.count(text(w.ident))) on_map.insert(text(w.ident));
  EXPECT_EQ(seen, on_map);
  for (const auto& h : sua) {
    // Every cell that the bounding box touches carries the reference.
    const auto lat0 = lat_cell_of(h.min_lat * 360), lat1 = lat_cell_of(h.max_lat * 360);
    const auto lon0 = lon_cell_of(h.min_lon * 360), lon1 = lon_cell_of(h.max_lon * 360);
    std::set<std::uint32_t> cells;
    for (unsigned a = lat0; a <= lat1; ++a)
      for (unsigned o = lon0; o <= lon1; ++o) cells.insert(cell_key(static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(o)));
    EXPECT_EQ(sua_cells[text(h.ident)], cells) << text(h.ident);
  }
}

TEST_F(FixtureWorld, AirspaceHeadersAndElements) {
  const auto sua = read_records<SuaHeader>(file("sua.db"));
  const auto ele = read_records<SuaElement>(file("ele.db"));
  std::vector<std::string> idents;
  for (const auto& h : sua) idents.push_back(text(h.ident));
  // Class letter and serial in file order; OUTSIDE-REGION-TEST is left out.
  EXPECT_EQ(idents, (std::vector<std::string>{"B0005", "B0006", "C0003", "D0001", "Q0004", "R0002", "R0007"}));
  std::map<std::string, std::vector<SuaElement>> elements;
  std::size_t next = 1;
  for (const auto& h : sua) {
    EXPECT_EQ(h.first_element, next);
    next += h.element_count;
    elements[text(h.ident)].assign(ele.begin() + h.first_element - 1, ele.begin() + h.first_element - 1 + h.element_count);
  }
  EXPECT_EQ(next - 1, ele.size());

  // CIRCLE-TEST: one circle of 4.3 nm and its altitude label, both at the centre.
  const auto& circle = elements["D0001"];
  ASSERT_EQ(circle.size(), 2u);
  EXPECT_EQ(circle[0].kind, 'C');
  EXPECT_EQ(circle[0].radius, 430);
  EXPECT_LE(circle[0].dist, 1);
  EXPECT_EQ(circle[1].kind, 'i');
  EXPECT_EQ(padded_text(circle[1].label_text), "25/SFC");

  // R-0001 ARC-TEST: line, clockwise arc 0 to 180 of 5 nm, two lines back, the label.
  const auto& arc = elements["R0002"];
  std::string kinds;
  for (const auto& e : arc) kinds.push_back(static_cast<char>(e.kind));
  EXPECT_EQ(kinds, "LALLi");
  EXPECT_EQ(arc[1].radius, 500);
  EXPECT_EQ(arc[1].arc_start, 0.0F);
  EXPECT_EQ(arc[1].arc_end, 180.0F);
  const SuaHeader& rh = sua[5];
  const crvdb::LatLon origin{rh.origin_lat, -static_cast<double>(rh.origin_lon)};
  const crvdb::LatLon centre = crvdb::sphere_destination(origin, arc[1].brg / 10.0, arc[1].dist / 100.0);
  EXPECT_NEAR(centre.lat, 42.25, 0.001);
  EXPECT_NEAR(centre.lon, -(71 + 10 / 60.0), 0.001);
  EXPECT_EQ(arc[0].dist2, 739);  // 42:20 N from 71:20 W to 71:10 W: 10' x cos 42.33 = 7.39 nm
  EXPECT_EQ(arc[0].brg2, 900);
  EXPECT_EQ(padded_text(arc[4].label_text), "R-0001");

  // DB-ARC-TEST: counter-clockwise from east to north, stored clockwise from north to east.
  const auto& db_arc = elements["C0003"];
  ASSERT_GE(db_arc.size(), 1u);
  EXPECT_EQ(db_arc[0].kind, 'A');
  EXPECT_NEAR(db_arc[0].arc_start, 0.0F, 0.05);
  EXPECT_NEAR(db_arc[0].arc_end, 90.0F, 0.1);
  EXPECT_EQ(padded_text(db_arc.back().label_text), "40/12");

  // The inner block of the Class B is detail (lower case); the widest keeps its outline.
  EXPECT_EQ(elements["B0005"][0].kind, 'c');
  EXPECT_EQ(elements["B0005"][0].radius, 500);
  EXPECT_EQ(elements["B0006"][0].kind, 'C');
  EXPECT_EQ(elements["B0006"][0].radius, 1500);

  // POLYGON-TEST: four lines (closed by the importer) and the label at its AT point.
  const auto& poly = elements["Q0004"];
  ASSERT_EQ(poly.size(), 5u);
  EXPECT_EQ(padded_text(poly[4].label_text), "POLYGON-TEST");
  const SuaHeader& qh = sua[4];
  EXPECT_EQ(qh.min_lat, 4150);
  EXPECT_EQ(qh.max_lat, 4167);
  EXPECT_EQ(qh.min_lon, 7050);
  EXPECT_EQ(qh.max_lon, 7067);
}

TEST_F(FixtureWorld, ValidityTextAndChecksumFiles) {
  const auto cyc = read_bytes(file("cyc.db"));
  ASSERT_GE(cyc.size(), 26u);
  EXPECT_EQ(std::string(cyc.begin(), cyc.begin() + 26), "02 OCT 2025 TO 29 OCT 2025");  // the headers' 2025.10
  const auto chk100 = read_bytes(file("chk100.db"));
  EXPECT_EQ(chk100.size(), 13u * 8);  // the twelve files and alert.db
  EXPECT_EQ(read_bytes(file("chk95.db")), chk100);
  EXPECT_EQ(read_bytes(file("chkpc.db")), chk100);
  const RunResult check = run_crvdb({"check", *dir_ / "db"});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.out.find("database accepted"), std::string::npos);
}

TEST(FixtureWorldOptions, FixPoliciesAndALiteralCycle) {
  TempDir dir;
  ASSERT_EQ(build_fixture_world(dir / "airway", {"--fixes", "airway", "--cycle", "TEST WORLD"}).status, 0);
  std::set<std::string> kept;
  for (const auto& w : read_records<Waypoint>(dir / "airway/wp.db"))
    if (is_intersection_type(w.type)) kept.insert(text(w.ident));
  EXPECT_EQ(kept, (std::set<std::string>{"ALPHA", "BRAVO", "CHRLY", "ECHOO", "ZULU1"}));
  const auto cyc = read_bytes(dir / "airway/cyc.db");
  EXPECT_EQ(std::string(cyc.begin(), cyc.begin() + 26), "TEST WORLD                ");

  ASSERT_EQ(build_fixture_world(dir / "none", {"--fixes", "none"}).status, 0);
  for (const auto& w : read_records<Waypoint>(dir / "none/wp.db")) EXPECT_FALSE(is_intersection_type(w.type)) << text(w.ident);
  EXPECT_EQ(read_bytes(dir / "none/AWY.DB"), read_bytes(dir / "airway/AWY.DB"));
}

// The idents of map.db's waypoint features.
std::set<std::string> map_idents(const std::string& dir) {
  std::set<std::string> idents;
  for (const auto& m : read_records<MapRecord>(dir + "/map.db"))
    if (m.type != MAP_SUA_REFERENCE) idents.insert(text(m.ident));
  return idents;
}

TEST(FixtureWorldOptions, TheMapShowsAirportsNavaidsAndAirwayFixesUnlessToldOtherwise) {
  TempDir dir;
  struct Case {
    std::vector<std::string> options;
    std::set<std::string> off_the_map;
  };
  const Case cases[] = {
      {{}, OFF_THE_MAP},
      {{"--map-fixes", "en-route"}, OFF_THE_MAP},
      {{"--map-fixes", "all"}, {"H01", "S01"}},
      {{"--map-fixes", "none"}, {"ALPHA", "BRAVO", "CHRLY", "DELTA", "4250N", "ECHOO", "ZULU1", "H01", "S01"}},
      {{"--map-heliports"}, {"DELTA", "4250N"}},
      {{"--map-fixes", "all", "--map-heliports"}, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string out = dir / std::to_string(n++);
    ASSERT_EQ(build_fixture_world(out, c.options).status, 0);
    std::set<std::string> expected;
    for (const auto& w : read_records<Waypoint>(out + "/wp.db")) expected.insert(text(w.ident));
    // wp.db keeps every waypoint whatever the map shows.
    for (const auto& ident : c.off_the_map) EXPECT_EQ(expected.count(ident), 1u) << ident;
    for (const auto& ident : c.off_the_map) expected.erase(ident);
    EXPECT_EQ(map_idents(out), expected) << testing::PrintToString(c.options);
  }
}

TEST(FixtureWorldOptions, MapFixesTakesOnlyItsWords) {
  TempDir dir;
  const RunResult r = build_fixture_world(dir / "db", {"--map-fixes", "enroute"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--map-fixes takes all, en-route or none"), std::string::npos) << r.err;
}

void gzip_copy(const std::string& from, const std::string& to, std::size_t keep = SIZE_MAX) {
  const auto bytes = read_bytes(from);
  gzFile gz = gzopen(to.c_str(), "wb");
  ASSERT_NE(gz, nullptr);
  gzwrite(gz, bytes.data(), static_cast<unsigned>(bytes.size()));
  gzclose(gz);
  if (keep != SIZE_MAX) std::filesystem::resize_file(to, keep);
}

TEST(FixtureWorldOptions, GzipInputsGiveTheSameDatabaseAndATruncatedOneFails) {
  TempDir dir;
  ASSERT_EQ(build_fixture_world(dir / "plain").status, 0);
  std::filesystem::create_directories(dir / "gz/Airports");
  std::filesystem::create_directories(dir / "gz/Navaids");
  gzip_copy(fixture("apt.dat"), dir / "gz/Airports/apt.dat.gz");
  for (const char* f : {"nav.dat", "fix.dat", "awy.dat", "poi.dat"})
    gzip_copy(fixture(f), dir / ("gz/Navaids/" + std::string(f) + ".gz"));
  const RunResult r = run_crvdb({"build", "--from", dir / "gz", "--airspace", fixture("airspace.txt"), "--region",
                                 "41.5,-71.5,42.5,-70.5", "--out", dir / "fromgz"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "plain")) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(read_bytes(dir / ("fromgz/" + name)), read_bytes(entry.path().string())) << name;
  }

  gzip_copy(fixture("nav.dat"), dir / "gz/Navaids/nav.dat.gz", 300);
  const RunResult cut = run_crvdb({"build", "--from", dir / "gz", "--out", dir / "cut"});
  EXPECT_EQ(cut.status, 1);
  EXPECT_NE(cut.err.find("nav.dat.gz: read error or truncated compressed file"), std::string::npos) << cut.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "cut"));
}

}  // namespace
