// OurAirports' CSV files as an input of crvdb build: the hand-written files of
// tests/fixtures/ourairports (columns of OurAirports' data dictionary) built alone and
// beside X-Plane 12's, checked record by record; the CSV rules; the files' date as the
// validity; files that are not the expected CSV.
#include <gtest/gtest.h>
#include <utime.h>
#include <zlib.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "csv_reader.h"
#include "db/designator.h"
#include "db/facility_types.h"
#include "geo_math.h"
#include "nav/magnetic_model.h"
#include "test_support.h"

namespace {

using namespace crvdb_test;
namespace fs = std::filesystem;

constexpr const char* REGION = "41.5,-71.5,42.5,-70.5";

struct Built {
  RunResult run;
  std::vector<Waypoint> waypoints;
  std::vector<RunwayRecord> runways;
  std::vector<FrequencyRecord> freqs;
  std::vector<NameRecord> names, cities;
  std::vector<AirwayPoint> airways;
  std::string validity;

  std::vector<RunwayRecord> runways_of(const std::string& ident) const {
    const Waypoint& w = waypoint(waypoints, ident);
    return {runways.begin() + w.first_runway - 1, runways.begin() + w.first_runway - 1 + w.runway_count};
  }
  std::vector<std::pair<int, float>> freqs_of(const std::string& ident) const {
    const Waypoint& w = waypoint(waypoints, ident);
    std::vector<std::pair<int, float>> list;
    for (int k = 0; k < w.freq_count; ++k) list.emplace_back(freqs[w.first_freq - 1 + k].kind, freqs[w.first_freq - 1 + k].freq);
    return list;
  }
  std::string name_of(const std::string& ident, bool city = false) const {
    const Waypoint& w = waypoint(waypoints, ident);
    const std::uint16_t rec = city ? w.city_rec : w.name_rec;
    return rec == 0 ? std::string() : text((city ? cities : names).at(rec - 1).text);
  }
  bool has(const std::string& ident) const {
    for (const auto& w : waypoints)
      if (text(w.ident) == ident) return true;
    return false;
  }
};

Built build(const std::string& out, std::vector<std::string> args) {
  args.insert(args.begin(), "build");
  for (const std::string a : {"--region", REGION, "--out"}) args.push_back(a);
  args.push_back(out);
  Built b;
  b.run = run_crvdb(args);
  b.waypoints = read_records<Waypoint>(out + "/wp.db");
  b.runways = read_records<RunwayRecord>(out + "/rwy.db");
  b.freqs = read_records<FrequencyRecord>(out + "/frq.db");
  b.names = read_records<NameRecord>(out + "/NAME.DB");
  b.cities = read_records<NameRecord>(out + "/CITY.DB");
  b.airways = read_records<AirwayPoint>(out + "/AWY.DB");
  const auto cyc = read_bytes(out + "/cyc.db");
  b.validity = std::string(cyc.begin(), cyc.begin() + std::min<std::size_t>(cyc.size(), 26));
  return b;
}

class OurAirportsWorld : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    built_ = new Built(build(*dir_ / "db", {"--from", fixture("ourairports")}));
  }
  static void TearDownTestSuite() {
    delete built_;
    delete dir_;
  }
  static TempDir* dir_;
  static Built* built_;
};
TempDir* OurAirportsWorld::dir_ = nullptr;
Built* OurAirportsWorld::built_ = nullptr;

TEST(OurAirportsCsv, FieldsAsRfc4180DefinesThem) {
  struct Case {
    const char* text;
    std::vector<std::string> fields;  // empty with `why` set: refused
    const char* why;
  };
  const Case cases[] = {
      {R"(1,"KOAL","Oak, ""Big"" Field",,3.5)", {"1", "KOAL", "Oak, \"Big\" Field", "", "3.5"}, ""},
      {R"("",x,)", {"", "x", ""}, ""},
      {R"(a)", {"a"}, ""},
      {R"("multi
line")", {"multi\nline"}, ""},
      {R"("""")", {"\""}, ""},
      {R"(a,b"c)", {}, "a quote inside the unquoted field 2"},
      {R"("ab"c,d)", {}, "text after the closing quote of field 1"},
      {R"("open,)", {}, "a quoted field is not closed"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> fields;
    std::string why;
    const bool ok = crvdb::split_csv_record(c.text, fields, why);
    EXPECT_EQ(ok, std::string(c.why).empty()) << c.text;
    EXPECT_EQ(why, c.why) << c.text;
    if (ok) {
      EXPECT_EQ(fields, c.fields) << c.text;
    }
  }
}

TEST_F(OurAirportsWorld, EveryBadRowIsNamedWithFileAndLineAndSkipped) {
  const RunResult& r = built_->run;
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* report : {
           "ourairports/airports.csv:15: airport type \"spaceport\" is not an OurAirports airport type",
           "ourairports/airports.csv:16: airport latitude is not a number",
           "ourairports/airports.csv:17: a quote inside the unquoted field 4",
           "ourairports/airports.csv:18: has 6 fields, the header 19",
           "ourairports/airports.csv:19: text after the closing quote of field 4",
           "ourairports/runways.csv:10: runway length_ft is not a number",
           "ourairports/runways.csv:11: runway low end has a latitude or a longitude but not both",
           "ourairports/runways.csv:12: runway closed is not 0 or 1",
           "ourairports/runways.csv:13: runway has no airport_ident",
           "ourairports/airport-frequencies.csv:19: frequency_mhz is not a number",
           "ourairports/airport-frequencies.csv:20: frequency_mhz 0 is out of range (0.001 to 1000)",
           "ourairports/navaids.csv:13: navaid latitude 95 is out of range (-90 to 90)",
           "ourairports/navaids.csv:14: navaid ident is not 1 to 5 letters or digits",
           "crvdb: 13 malformed input lines skipped",
           // What the mapping leaves out, counted.
           "1 closed airport of airports.csv left out", "1 closed runway of runways.csv left out",
           "1 airport of airports.csv left out: no code of theirs fits the 5 letters and digits of an ident (XX-12345)",
           "4 frequencies of airport-frequencies.csv left out, of kinds frq.db has none for: CNTR 2, (no type) 1, MISC 1",
           "1 navaid of navaids.csv left out, of types that are no waypoint: VOT 1"})
    EXPECT_NE(r.err.find(report), std::string::npos) << report << "\n" << r.err;
  // OurAirports' airports stand in for apt.dat's; navaids.csv's for nav.dat's, without approaches.
  EXPECT_EQ(r.err.find("no apt.dat found"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("no nav.dat found"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("the database has no approaches (ils.db)"), std::string::npos) << r.err;
}

TEST_F(OurAirportsWorld, AirportTypesAndIdents) {
  const auto& wps = built_->waypoints;
  const std::pair<const char*, int> cases[] = {
      {"KOAL", FAC_AIRPORT_18},  // large_airport with a tower frequency
      {"KXPB", FAC_AIRPORT_19},  // medium_airport without one
      {"1OA3", FAC_AIRPORT_19},  {"OA04", FAC_HELI},     {"OA05", FAC_SEAPLANE},
      {"OA08", FAC_GLIDER},      // by its name, as apt.dat's
      {"KMLX", FAC_AIRPORT_32},  {"OA12", FAC_BALLOON},
      {"U0042", FAC_AIRPORT_19},  // the generated code US-0042
  };
  for (const auto& [ident, type] : cases) EXPECT_EQ(waypoint(wps, ident).type, type) << ident;
  // Closed, no fitting code, outside the region, an unknown type, bad rows: left out.
  for (const char* ident : {"OA06", "XX123", "OA11", "OA13", "OA14", "OA15", "OA16", "OA17"})
    EXPECT_FALSE(built_->has(ident)) << ident;
}

TEST_F(OurAirportsWorld, ReferencePointElevationNamesAndCities) {
  const Waypoint& koal = waypoint(built_->waypoints, "KOAL");
  EXPECT_EQ(koal.lat, to_db_units(42.1));
  EXPECT_EQ(koal.lon, to_db_units(71.2));
  EXPECT_EQ(koal.elevation, 145);
  // Names folded, cut to 29 characters; the quoted comma and doubled quotes read.
  EXPECT_EQ(built_->name_of("KOAL"), "OAKFIELD LAKESIDE INTERNATION");
  EXPECT_EQ(built_->name_of("1OA3"), "MUHLENFELD STRIP");
  EXPECT_EQ(built_->name_of("KOAL", true), "OAKFIELD");
  EXPECT_EQ(built_->name_of("1OA3", true), "SURVILLE LES BAINS");  // municipality, UTF-8
  EXPECT_EQ(waypoint(built_->waypoints, "OA05").city_rec, 0);      // no municipality
}

TEST_F(OurAirportsWorld, RunwaysFromTheirLowerNumberedEnd) {
  const auto koal = built_->runways_of("KOAL");
  ASSERT_EQ(koal.size(), 2u);  // 15/33 is closed
  // 04L/22R: the file's length, the heading between the ends, the 04L end's position
  // (its displaced threshold not applied).
  const crvdb::RunwayGeometry g04 = crvdb::runway_geometry({42.09, -71.21}, {42.115, -71.185});
  EXPECT_EQ(runway_name(koal[0].designator), "04L");
  EXPECT_EQ(koal[0].length, 7000);
  EXPECT_EQ(koal[0].heading, std::lround(g04.heading_deg));
  EXPECT_EQ(koal[0].lat, to_db_units(42.09));
  EXPECT_EQ(koal[0].lon, to_db_units(71.21));
  // 36 given as the low end: stored from 18, its length from the positions.
  const crvdb::RunwayGeometry g18 = crvdb::runway_geometry({42.095, -71.2}, {42.105, -71.2});
  EXPECT_EQ(runway_name(koal[1].designator), "18");
  EXPECT_EQ(koal[1].length, std::lround(g18.length_ft));
  EXPECT_EQ(koal[1].heading, 360);
  EXPECT_EQ(koal[1].lat, to_db_units(42.095));

  const auto kxpb = built_->runways_of("KXPB");  // no positions: the file's heading, no geometry
  ASSERT_EQ(kxpb.size(), 1u);
  EXPECT_EQ(runway_name(kxpb[0].designator), "09");
  EXPECT_EQ(kxpb[0].length, 5000);
  EXPECT_EQ(kxpb[0].heading, 92);
  EXPECT_EQ(kxpb[0].lat, 0);

  const int variation = waypoint(built_->waypoints, "1OA3").mag_var;
  const auto strip = built_->runways_of("1OA3");
  ASSERT_EQ(strip.size(), 2u);
  EXPECT_EQ(runway_name(strip[0].designator), "06");  // "6", no heading: the number less the variation
  EXPECT_EQ(strip[0].length, 2500);
  EXPECT_EQ(strip[0].heading, 60 - variation);
  // "N"/"S" with a heading of 2: numbered from the magnetic heading, 2 + about 14 W.
  ASSERT_GE(variation, 13);
  ASSERT_LE(variation, 18);
  EXPECT_EQ(runway_name(strip[1].designator), "02");
  EXPECT_EQ(strip[1].heading, 2);

  EXPECT_EQ(waypoint(built_->waypoints, "OA04").runway_count, 0);  // the helipad H1
  const auto water = built_->runways_of("OA05");
  ASSERT_EQ(water.size(), 1u);
  EXPECT_EQ(runway_name(water[0].designator), "04");  // "04W": the suffix left off
}

TEST_F(OurAirportsWorld, FrequenciesByKind) {
  // Kind order; the second 118.3 tower row once; CNTR and MISC left out.
  const std::vector<std::pair<int, float>> koal = {{2, 125.025F}, {3, 126.3F}, {4, 124.55F}, {5, 118.3F},
                                                   {5, 119.1F},   {6, 121.9F}, {7, 127.65F}, {16, 122.95F}};
  EXPECT_EQ(built_->freqs_of("KOAL"), koal);
  const std::vector<std::pair<int, float>> kxpb = {{1, 122.8F}, {8, 122.35F}, {15, 123.5F}};
  EXPECT_EQ(built_->freqs_of("KXPB"), kxpb);
  EXPECT_EQ(built_->freqs_of("OA08"), (std::vector<std::pair<int, float>>{{8, 123.3F}}));  // AFIS
}

TEST_F(OurAirportsWorld, NavaidsByTypeWithTheirFrequencyAndVariation) {
  const auto& wps = built_->waypoints;
  const std::pair<const char*, int> types[] = {
      {"OAV", FAC_VOR_DME},  // a VOR with a DME of its ident beside it
      {"OAT", FAC_VORTAC},   // a VOR with a TACAN
      {"OVD", FAC_VOR_DME}, {"ONB", FAC_NDB}, {"OND", FAC_NDB_DME},
      {"ONL", FAC_LOM},  // named so
      {"BOS", FAC_VORTAC},
  };
  for (const auto& [ident, type] : types) EXPECT_EQ(waypoint(wps, ident).type, type) << ident;
  for (const char* ident : {"OTA", "OVT", "OFR", "OBL"}) EXPECT_FALSE(built_->has(ident)) << ident;
  // kHz in the file, MHz in frq.db.
  EXPECT_EQ(built_->freqs_of("OAV"), (std::vector<std::pair<int, float>>{{10, 113.6F}}));
  EXPECT_EQ(built_->freqs_of("ONB"), (std::vector<std::pair<int, float>>{{10, 0.385F}}));
  // Variation: a VOR's slaved variation, else the magnetic variation, else the model.
  EXPECT_EQ(waypoint(wps, "OAV").mag_var, 14);
  EXPECT_EQ(waypoint(wps, "OVD").mag_var, 15);
  const int model = waypoint(wps, "ONB").mag_var;
  EXPECT_GE(model, 12);
  EXPECT_LE(model, 16);
  EXPECT_EQ(built_->name_of("ONL"), "HARBOR");
}

// airports.csv with columns reordered and last_updated, as OurAirports' per-country files
// have it: the newest row's date gives the cycle, whatever the files' time.
TEST(OurAirportsDate, TheNewestRowOrElseTheFilesModificationTime) {
  TempDir dir;
  fs::create_directory(dir / "oa");
  write_text(dir / "oa/airports.csv",
             "\"name\",\"latitude_deg\",\"longitude_deg\",\"ident\",\"type\",\"elevation_ft\",\"last_updated\"\n"
             "\"One\",42.1,-71.1,\"OA01\",\"small_airport\",10,\"2026-02-20T10:00:00+00:00\"\n"
             "\"Two\",42.2,-71.2,\"OA02\",\"small_airport\",10,\"2026-03-01T08:00:00+00:00\"\n");
  const Built rows = build(dir / "db1", {"--from", dir / "oa"});
  ASSERT_EQ(rows.run.status, 0) << rows.run.err;
  EXPECT_EQ(rows.validity, "19 FEB 2026 TO 18 MAR 2026");  // AIRAC 2602 holds 1 March
  EXPECT_NE(rows.run.err.find("no runways.csv found beside"), std::string::npos) << rows.run.err;

  write_text(dir / "oa/airports.csv",
             "\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\",\"elevation_ft\"\n"
             "\"OA01\",\"small_airport\",\"One\",42.1,-71.1,10\n");
  struct tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 6;
  when.tm_mday = 15;
  const utimbuf times{timegm(&when), timegm(&when)};
  ASSERT_EQ(utime((dir / "oa/airports.csv").c_str(), &times), 0);
  const Built files = build(dir / "db2", {"--from", dir / "oa"});
  ASSERT_EQ(files.run.status, 0) << files.run.err;
  EXPECT_EQ(files.validity, "09 JUL 2026 TO 05 AUG 2026");  // AIRAC 2607 holds 15 July
  // The magnetic model at that date.
  EXPECT_EQ(waypoint(files.waypoints, "OA01").mag_var, magnetic_variation_west(42.1, 71.1, 2026, 7, 9));
}

TEST(OurAirportsFiles, GzippedAsDownloadedBuildTheSame) {
  TempDir dir;
  fs::create_directory(dir / "gz");
  for (const char* name : {"airports.csv", "runways.csv", "airport-frequencies.csv", "navaids.csv"}) {
    const auto bytes = read_bytes(fixture(std::string("ourairports/") + name));
    gzFile f = gzopen((dir / (std::string("gz/") + name + ".gz")).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    gzwrite(f, bytes.data(), static_cast<unsigned>(bytes.size()));
    gzclose(f);
  }
  const Built plain = build(dir / "plain", {"--from", fixture("ourairports")});
  const Built gz = build(dir / "db", {"--from", dir / "gz"});
  ASSERT_EQ(gz.run.status, 0) << gz.run.err;
  for (const char* file : {"wp.db", "rwy.db", "frq.db", "NAME.DB", "CITY.DB"})
    EXPECT_EQ(read_bytes(dir / (std::string("db/") + file)), read_bytes(dir / (std::string("plain/") + file))) << file;
}

// A file that is not the CSV it should be stops the build, naming it, and --out stays.
TEST(OurAirportsFiles, AFileThatIsNotTheExpectedCsvStopsTheBuild) {
  struct Case {
    const char* file;
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"airports.csv", "", "airports.csv: is empty, not OurAirports' airports.csv"},
      {"airports.csv", "I\n1200 Version - data cycle 2510\n",
       "airports.csv:1: is not OurAirports' airports.csv: its header has no column ident, type, name, latitude_deg, "
       "longitude_deg, elevation_ft"},
      {"runways.csv", "\"id\",\"airport_ident\",\"length_ft\"\n1,\"KOAL\",100\n",
       "runways.csv:1: is not OurAirports' runways.csv: its header has no column closed, le_ident"},
      {"navaids.csv", "\"ident\",\"type\",\"name\",\"frequency_khz\",\"latitude_deg\",\"longitude_deg\",elevation\"_ft\n",
       "navaids.csv:1: is not OurAirports' navaids.csv: its header breaks the CSV format (a quote inside the "
       "unquoted field 7)"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    fs::copy(fixture("ourairports"), dir / "oa");
    write_text(dir / (std::string("oa/") + c.file), c.text);
    fs::create_directory(dir / "out");
    write_text(dir / "out/wp.db", "old");
    const RunResult r = run_crvdb({"build", "--from", dir / "oa", "--out", dir / "out"});
    EXPECT_EQ(r.status, 1) << c.file;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << c.error << "\n" << r.err;
    EXPECT_EQ(read_bytes(dir / "out/wp.db"), (std::vector<std::uint8_t>{'o', 'l', 'd'})) << c.file;
  }
}

// OurAirports and X-Plane 12 together: airports, runways and frequencies from OurAirports,
// fixes and airways from X-Plane, a navaid both give taken once (nav.dat's).
TEST(OurAirportsMixed, AirportsFromOneInputAirwaysFromTheOther) {
  TempDir dir;
  const Built b = build(dir / "db", {"--from", fixture("ourairports"), "--from", fixture("xplane12")});
  ASSERT_EQ(b.run.status, 0) << b.run.err;
  // KXPB is in both: OurAirports' airport with its runway 09 and its frequencies.
  EXPECT_EQ(b.name_of("KXPB"), "BRAVO FIELD MUNICIPAL AIRPORT");
  const auto kxpb = b.runways_of("KXPB");
  ASSERT_EQ(kxpb.size(), 1u);
  EXPECT_EQ(runway_name(kxpb[0].designator), "09");
  EXPECT_EQ(b.freqs_of("KXPB").size(), 3u);
  EXPECT_NE(b.run.err.find("1 airport of apt.dat left out: airports.csv gives it"), std::string::npos) << b.run.err;
  // BOS once, nav.dat's (its variation 15 W, not navaids.csv's 20).
  EXPECT_EQ(waypoint(b.waypoints, "BOS").mag_var, 15);
  EXPECT_NE(b.run.err.find("1 navaid of navaids.csv left out: nav.dat gives it"), std::string::npos) << b.run.err;
  EXPECT_EQ(waypoint(b.waypoints, "OAV").type, FAC_VOR_DME);
  // Fixes and the airway from X-Plane, through the navaid and fixes it names.
  EXPECT_EQ(waypoint(b.waypoints, "ALPHX").type, 129);
  std::vector<std::string> v1;
  for (const AirwayPoint& p : b.airways)
    if (text(p.airway) == "V1") v1.push_back(text(p.fix));
  EXPECT_EQ(v1, (std::vector<std::string>{"BOS", "ALPHX", "BRAVX"}));
  // The X-Plane files' cycle names the validity when they have one.
  EXPECT_EQ(b.validity, "02 OCT 2025 TO 29 OCT 2025");
}

TEST(OurAirportsMixed, TheFirstFolderHoldingAnInputWins) {
  TempDir dir;
  const Built b = build(dir / "db", {"--from", fixture("xplane11"), "--from", fixture("xplane12")});
  ASSERT_EQ(b.run.status, 0) << b.run.err;
  EXPECT_TRUE(b.has("KXPA"));   // xplane11's apt.dat
  EXPECT_FALSE(b.has("KXPB"));  // not xplane12's
}

}  // namespace
