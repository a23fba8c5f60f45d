// crvplan: plans of each exchange format imported onto the card, exported again, loaded
// and flown in the programs; unmatched points, airway legs, the plan's limit, and input
// that is refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "crvplan/xml_tree.h"
#include "db/fields.h"
#include "db/records.h"
#include "db/user_file.h"
#include "map/map_program.h"
#include "plan/plan_world.h"
#include "support/program_run.h"

namespace fs = std::filesystem;

namespace {

const fs::path PLANS = CRV_PLAN_FIXTURES;

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

// A card holding the test world's database (MapProgram's), crvplan run on it.
class Crvplan : public ::testing::Test {
 protected:
  Result crvplan(const std::string& args) {
    const std::string command = std::string("'") + CRVPLAN_PROGRAM + "' --dir '" + program_.card.path().string() +
                                "' " + args + " > '" + (work_ / "out").string() + "' 2> '" + (work_ / "err").string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(work_ / "out"), read_file(work_ / "err")};
  }
  std::string import(const std::string& file, const std::string& more = "") {
    const Result r = crvplan("import '" + (PLANS / file).string() + "' " + more);
    EXPECT_EQ(r.status, 0) << file << ": " << r.err;
    return r.out;
  }
  // Imports a file of this text, written beside the card.
  Result import_text(const std::string& file, const std::string& text, const std::string& more = "") {
    write_file(work_ / file, text);
    return crvplan("import '" + (work_ / file).string() + "' " + more);
  }
  fs::path card(const std::string& name) const { return program_.card / name; }
  // The stored block of a plan file as slots "IDENT/AWY", blank slots left out.
  std::vector<std::string> slots(const std::string& plan) {
    const std::string block = read_file(card(plan + ".FPM"));
    EXPECT_EQ(block.size(), 200u);
    std::vector<std::string> found;
    for (std::size_t k = 0; k + 10 <= block.size(); k += 10) {
      const std::string ident = trimmed(block.substr(k, 5));
      const std::string airway = trimmed(block.substr(k + 5, 5));
      if (!ident.empty()) found.push_back(airway.empty() ? ident : ident + "/" + airway);
    }
    return found;
  }
  // USER.DB's waypoints as "IDENT lat lon" (degrees, west positive, 4 decimals).
  std::vector<std::string> user_waypoints() {
    std::vector<std::string> found;
    const std::string bytes = fs::exists(card("USER.DB")) ? read_file(card("USER.DB")) : "";
    for (std::size_t k = 0; k + Waypoint::SIZE <= bytes.size(); k += Waypoint::SIZE) {
      Waypoint w;
      decode_record(reinterpret_cast<const std::uint8_t*>(bytes.data() + k), w);
      if (w.ident[0] == '~') break;
      char text[64];
      std::snprintf(text, sizeof text, "%s %.4f %.4f", padded_text(w.ident).c_str(), from_db_units(w.lat),
                    from_db_units(w.lon));
      found.emplace_back(text);
    }
    return found;
  }
  std::vector<std::string> card_files() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(program_.card.path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  MapProgram program_;
  TempDir work_;
};

struct FormatCase {
  const char* file;
  const char* plan;  // the name the file gives
  std::vector<std::string> slots;
  std::vector<std::string> users;
};

const std::vector<FormatCase> FORMAT_CASES = {
    {"route.gpx", "ROUTE", {"KTWR", "TWV", "*LAKE", "KSML"}, {"*LAKE 42.1200 71.1000"}},
    {"waypoints.gpx", "WAYPOINT", {"KTWR", "ND", "PLN", "KSML"}, {}},
    {"route.fms", "ROUTE", {"KTWR", "TWV/V1", "ALPHA/V1", "BRAVO/J2", "CHRLY/J2", "TAC/J2", "KMIL"}, {}},
    {"route.fpl", "ROUTE", {"KTWR", "TWV", "DM", "*RIDG", "KMIL"}, {"*RIDG 42.2800 70.9500"}},
    {"route.xml", "ROUTE", {"KTWR", "TWV", "*WP00", "BRAVO/J2", "CHRLY/J2", "TAC/J2", "KMIL"}, {"*WP00 42.1100 71.1200"}},
};

// Each format's file, written as its published definition has it, becomes a plan file
// of the database's waypoints, its airway legs airway stretches, and user waypoints for
// the points the database lacks.
TEST_F(Crvplan, EachFormatImportsOntoTheCard) {
  for (const FormatCase& c : FORMAT_CASES) {
    fs::remove(card(std::string(c.plan) + ".FPM"));
    fs::remove(card("USER.DB"));
    import(c.file);
    EXPECT_EQ(slots(c.plan), c.slots) << c.file;
    EXPECT_EQ(user_waypoints(), c.users) << c.file;
  }
}

// Import, export, import the export again: the same plan file, the same user waypoints
// (found again, not added twice), and the same file written, in every format.
TEST_F(Crvplan, RoundTripsKeepThePoints) {
  for (const FormatCase& c : FORMAT_CASES) {
    fs::remove(card("USER.DB"));
    import(c.file, "--name A --replace");
    const std::string block = read_file(card("A.FPM"));
    const std::vector<std::string> users = user_waypoints();
    for (const char* format : {"gpx", "fms", "fpl", "fgfs"}) {
      import(c.file, "--name A --replace");
      const fs::path exported = work_ / (std::string("a.") + format);
      ASSERT_EQ(crvplan("export A --format " + std::string(format) + " -o '" + exported.string() + "'").status, 0);
      const Result again = crvplan("import '" + exported.string() + "' --name A --replace");
      ASSERT_EQ(again.status, 0) << c.file << " as " << format << ": " << again.err;
      // GPX and Garmin plans have no airways: their legs come back direct.
      const bool airways_kept = std::string(format) == "fms" || std::string(format) == "fgfs";
      const bool has_airways = block.find("V1") != std::string::npos || block.find("J2") != std::string::npos;
      if (airways_kept || !has_airways) {
        EXPECT_EQ(read_file(card("A.FPM")), block) << c.file << " as " << format << "\n" << read_file(exported);
      }
      EXPECT_EQ(user_waypoints(), users) << c.file << " as " << format;
      const Result twice = crvplan("export A --format " + std::string(format));
      EXPECT_EQ(twice.out, read_file(exported)) << c.file << " as " << format;
    }
  }
}

// The points of a GPX route come out as they went in: idents, positions, order.
TEST_F(Crvplan, AnExportedRouteHasThePointsOfTheImportedOne) {
  import("route.gpx");
  const Result r = crvplan("export ROUTE --format gpx");
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* point : {"<rtept lat=\"42.000000\" lon=\"-71.035000\"><name>KTWR</name><type>AIRPORT</type>",
                            "<rtept lat=\"42.050000\" lon=\"-71.000000\"><name>TWV</name><type>VOR</type>",
                            "<rtept lat=\"42.120000\" lon=\"-71.100000\"><name>LAKE</name><type>USER WAYPOINT</type>",
                            "<rtept lat=\"42.102500\" lon=\"-71.195000\"><name>KSML</name><type>AIRPORT</type>"})
    EXPECT_NE(r.out.find(point), std::string::npos) << point << "\n" << r.out;
  EXPECT_LT(r.out.find("KTWR"), r.out.find("TWV"));
  EXPECT_LT(r.out.find("LAKE"), r.out.find("KSML"));
}

// A plan imported from each format loads from the Flight Plan Files screen, shows in the
// editor and is flown in DEMO: the aircraft from KTWR heads for the plan's first leg.
TEST_F(Crvplan, AnImportedPlanLoadsInTheEditorAndFliesInDemo) {
  program_.settings_at(36, "100  0  0");  // a planned TAS: Modify opens the table
  for (const char* file : {"route.gpx", "route.fms", "route.fpl", "route.xml"}) {
    fs::remove(card("ROUTE.FPM"));
    import(file);
    const ProgramRun r = program_.run("ffl1{Enter}{Esc}m{snap}{Esc}{Esc}" + MapProgram::demo_keys("KTWR", "045", "300") +
                                      "{wait 2}{snap}{wait 60}{snap}{Esc}");
    ASSERT_GE(r.snaps.size(), 3u) << file << r.transcript;
    EXPECT_TRUE(r.snaps[0].row(1).find("KTWR") != std::string::npos) << file << r.transcript;
    EXPECT_TRUE(r.snaps[0].row(2).find("TWV") != std::string::npos) << file << r.transcript;
    EXPECT_NE(r.snaps[1].header.find("mode=graphics"), std::string::npos) << file;
    // The panel names the leg's TO waypoint.
    bool to_twv = false;
    for (const TracedText& t : traced_before(r.transcript, 1)) to_twv = to_twv || t.text.find("TWV") != std::string::npos;
    EXPECT_TRUE(to_twv) << file << r.transcript;
  }
}


// A GPX route of the points given as "name lat lon" (east-positive longitude).
std::string gpx_route(const std::vector<std::string>& points) {
  std::string text = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n<rte>\n";
  for (const std::string& p : points) {
    std::istringstream in(p);
    std::string name, lat, lon;
    in >> name >> lat >> lon;
    for (char& c : name)
      if (c == '_') c = ' ';
    text += "<rtept lat=\"" + lat + "\" lon=\"" + lon + "\">" + (name == "-" ? "" : "<name>" + name + "</name>") + "</rtept>\n";
  }
  return text + "</rte>\n</gpx>\n";
}

// An X-Plane plan of the points given as "type ident via lat lon".
std::string fms_plan(const std::vector<std::string>& points) {
  std::string text = "I\n1100 Version\nCYCLE 2510\nADEP KTWR\nADES KSML\nNUMENR " + std::to_string(points.size()) + "\n";
  for (const std::string& p : points) {
    std::istringstream in(p);
    std::string type, ident, via, lat, lon;
    in >> type >> ident >> via >> lat >> lon;
    text += type + " " + ident + " " + via + " 0.000000 " + lat + " " + lon + "\n";
  }
  return text;
}

std::string user_db(const std::vector<UserRecord>& records) {
  std::string bytes;
  for (const UserRecord& r : records) bytes.append(reinterpret_cast<const char*>(r.data()), r.size());
  return bytes;
}

// A point the database lacks (or has elsewhere than 1 nm) becomes a user waypoint named
// from its own name, made unique with digits; a user waypoint of that name where the
// point is, is the point.
TEST_F(Crvplan, UnmatchedPointsBecomeUserWaypointsOfTheirOwnNames) {
  write_file(card("USER.DB"), user_db({user_record("*FARM", to_db_units(42.3), to_db_units(71.0), 14)}));
  const Result r = import_text("farms.gpx", gpx_route({"Farm 42.12 -71.10", "Farm 42.305 -71.0", "farm_field 42.2 -71.2",
                                                       "- 42.21 -71.21", "KTWR 42.08 -71.035", "TWV 42.055 -71.0"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(slots("FARMS"), (std::vector<std::string>{"*FAR1", "*FARM", "*FAR2", "*WPT", "*KTWR", "TWV"}));
  EXPECT_EQ(user_waypoints(), (std::vector<std::string>{"*FAR1 42.1200 71.1000", "*FAR2 42.2000 71.2000",
                                                        "*FARM 42.3000 71.0000", "*KTWR 42.0800 71.0350",
                                                        "*WPT 42.2100 71.2100"}));
  EXPECT_NE(r.out.find("Farm: new user waypoint *FAR1 in USER.DB"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Farm: user waypoint *FARM"), std::string::npos) << r.out;
  // The new waypoints carry the magnetic variation there (about 14 degrees west).
  const std::string bytes = read_file(card("USER.DB"));
  Waypoint first;
  decode_record(reinterpret_cast<const std::uint8_t*>(bytes.data()), first);
  EXPECT_GE(first.mag_var, 12);
  EXPECT_LE(first.mag_var, 16);
}

// USER.DB holds 65535 waypoints at most: an import that needs one more is refused,
// naming the points, and nothing is written.
TEST_F(Crvplan, AnImportUserDbCannotTakeIsRefused) {
  std::vector<UserRecord> full;
  const char* digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int n = 0; n < 65535; ++n) {
    const std::string ident = std::string("*") + digits[n / 36 / 36 / 36 % 36] + digits[n / 36 / 36 % 36] +
                              digits[n / 36 % 36] + digits[n % 36];
    full.push_back(user_record(ident.c_str(), 0, 0, 0));
  }
  const std::string before = user_db(full);
  write_file(card("USER.DB"), before);
  const std::vector<std::string> files = card_files();
  const Result r = crvplan("import '" + (PLANS / "route.gpx").string() + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("USER.DB cannot take the user waypoints for Lake Farm"), std::string::npos) << r.err;
  EXPECT_EQ(card_files(), files);
  EXPECT_EQ(read_file(card("USER.DB")), before);
}

// A plan file the card cannot write: USER.DB is as it was before the import, here none.
TEST_F(Crvplan, APlanFileTheCardCannotWriteLeavesUserDbAsItWas) {
  fs::create_directory(card("ROUTE.FPM"));
  const std::vector<std::string> files = card_files();
  const Result r = crvplan("import '" + (PLANS / "route.gpx").string() + "' --replace");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the card refused to write ROUTE.FPM; nothing is written"), std::string::npos) << r.err;
  EXPECT_EQ(card_files(), files);
}

struct AirwayCase {
  std::vector<std::string> points;  // fms lines: type ident via lat lon
  std::vector<std::string> slots;
  const char* said;
};

// An airway leg is an airway stretch where AWY.DB has the airway between its two fixes,
// else a direct leg, and the command says which.
TEST_F(Crvplan, AirwayLegsBecomeStretchesWhereAwyDbHasThem) {
  const std::vector<AirwayCase> cases = {
      {{"3 TWV DRCT 42.05 -71.0", "3 PLN V1 42.2 -71.3"},
       {"TWV/V1", "ALPHA/V1", "BRAVO/V1", "PLN/V1"},
       "TWV to PLN via V1: airway stretch through ALPHA BRAVO"},
      {{"3 TWV DRCT 42.05 -71.0", "3 PLN V9 42.2 -71.3"}, {"TWV", "PLN"}, "TWV to PLN via V9: direct (AWY.DB has no V9"},
      {{"3 TWV DRCT 42.05 -71.0", "11 BRAVO J2 42.15 -71.15"}, {"TWV", "BRAVO"}, "TWV to BRAVO via J2: direct"},
      // Out along V1 and back: two stretches, joined at BRAVO.
      {{"3 TWV DRCT 42.05 -71.0", "11 BRAVO V1 42.15 -71.15", "3 TWV V1 42.05 -71.0"},
       {"TWV/V1", "ALPHA/V1", "BRAVO/V1", "ALPHA/V1", "TWV/V1"},
       "BRAVO to TWV via V1: airway stretch through ALPHA"},
  };
  for (const AirwayCase& c : cases) {
    const Result r = import_text("airway.fms", fms_plan(c.points), "--replace");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slots("AIRWAY"), c.slots) << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    // The card reads the stretches back as they were built.
    const Result exported = crvplan("export AIRWAY --format fms");
    ASSERT_EQ(exported.status, 0) << exported.err;
    for (const std::string& s : c.slots) {
      const std::string ident = s.substr(0, s.find('/'));
      EXPECT_NE(exported.out.find(" " + ident + " "), std::string::npos) << exported.out;
    }
  }
}

// A plan holds 20 waypoints: a route of more, or one whose airways take it past 20, is
// refused naming the limit, and nothing is written.
TEST_F(Crvplan, APlanPastTwentyWaypointsIsRefused) {
  std::vector<std::string> twenty;
  for (int k = 0; k < 20; ++k) twenty.push_back(k % 2 ? "TWV 42.05 -71.0" : "KTWR 42.0 -71.035");
  const std::vector<std::string> files = card_files();
  std::vector<std::string> twenty_one = twenty;
  twenty_one.push_back("KSML 42.1025 -71.195");
  Result r = import_text("long.gpx", gpx_route(twenty_one));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("a plan holds at most 20 waypoints"), std::string::npos) << r.err;
  EXPECT_EQ(card_files(), files);
  // 18 direct points and a V1 leg that brings ALPHA and BRAVO with it: 22.
  std::vector<std::string> points;
  for (int k = 0; k < 17; ++k) points.push_back(k % 2 ? "3 TWV DRCT 42.05 -71.0" : "1 KTWR DRCT 42.0 -71.035");
  points.push_back("3 TWV DRCT 42.05 -71.0");
  points.push_back("3 PLN V1 42.2 -71.3");
  r = import_text("long.fms", fms_plan(points));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the airway V1 from TWV to PLN makes the plan longer than that: a plan holds at most 20"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(card_files(), files);
  // Twenty fit.
  r = import_text("long.gpx", gpx_route(twenty));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(slots("LONG").size(), 20u);
}

// Writers of .fpl files differ in the country code of a route point: one the table has
// once under its identifier and type is the one meant.
TEST_F(Crvplan, AGarminRoutePointWithoutItsCountryCodeIsTheTablesWaypoint) {
  std::string text = read_file(PLANS / "route.fpl");
  for (std::string::size_type at; (at = text.find("<waypoint-country-code>K6</waypoint-country-code>")) != std::string::npos;)
    text.erase(at, std::string("<waypoint-country-code>K6</waypoint-country-code>").size());
  const Result r = import_text("nocc.fpl", text);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(slots("NOCC"), (std::vector<std::string>{"KTWR", "TWV", "DM", "*RIDG", "KMIL"}));
  // The table is optional: database waypoints it lacks are found by their identifiers.
  const std::string fpl = "<?xml version=\"1.0\"?>\n<flight-plan xmlns=\"http://www8.garmin.com/xmlschemas/FlightPlan/v1\">"
                          "<route><route-point><waypoint-identifier>KTWR</waypoint-identifier><waypoint-type>AIRPORT"
                          "</waypoint-type></route-point><route-point><waypoint-identifier>PLN</waypoint-identifier>"
                          "<waypoint-type>VOR</waypoint-type></route-point></route></flight-plan>";
  ASSERT_EQ(import_text("notable.fpl", fpl).status, 0);
  EXPECT_EQ(slots("NOTABLE"), (std::vector<std::string>{"KTWR", "PLN"}));
}

struct BadCase {
  const char* file;
  std::string text;
  const char* error;  // part of the message
};

// Input that is no plan of a known format is refused with where it went wrong: exit
// status 1, and nothing on the card changes.
TEST_F(Crvplan, BadInputIsRefusedWithItsLineOrElement) {
  const std::string gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
  const std::string fpl = "<?xml version=\"1.0\"?>\n<flight-plan xmlns=\"http://www8.garmin.com/xmlschemas/FlightPlan/v1\">\n";
  const std::vector<BadCase> cases = {
      {"a.gpx", "hello, world\n", "line 1: not a plan file: neither XML"},
      {"a.gpx", "", "the file is empty"},
      {"a.gpx", gpx + "<rte><rtept lat=\"42\" lon=\"-71\">\n</rte></gpx>\n", "line 4: not well-formed XML (mismatched tag)"},
      {"a.gpx", gpx + "<rte><rtept lat=\"42\" lon=\"-71\"/>\n", "not well-formed XML (no element found)"},
      {"a.kml", "<?xml version=\"1.0\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"/>\n", "element <kml> at line 2: not a plan"},
      {"a.gpx", "<gpx version=\"1.1\" xmlns=\"http://example.com/other\"><wpt lat=\"1\" lon=\"1\"/></gpx>",
       "not GPX's (http://www.topografix.com/GPX/1/1)"},
      {"a.gpx", "<gpx version=\"2.0\"><wpt lat=\"1\" lon=\"1\"/></gpx>", "GPX version \"2.0\""},
      {"a.gpx", gpx + "<trk><trkseg><trkpt lat=\"42\" lon=\"-71\"/></trkseg></trk></gpx>", "no route points"},
      {"a.gpx", gpx + "<rte>\n<rtept lat=\"42\" lon=\"-71\"/>\n<rtept lat=\"42\"/>\n</rte></gpx>",
       "element <rtept> at line 5: no lon attribute"},
      {"a.gpx", gpx + "<rte>\n<rtept lat=\"95\" lon=\"-71\"/>\n</rte></gpx>", "element <rtept> at line 4: lat \"95\" lon \"-71\" is no position"},
      {"a.gpx", gpx + "<rte>\n<rtept lat=\"north\" lon=\"-71\"/>\n</rte></gpx>", "is no position"},
      {"a.fms", "I\n3 version\n1\n2\n1 KTWR 0 42 -71\n", "line 2: an X-Plane plan of version 3; crvplan reads version 1100"},
      {"a.fms", "I\n1200 Version\nCYCLE 2510\n", "version 1200"},
      {"a.fms", "I\n1100 Version\nCYCLE 2510\nADEP KTWR\n", "no NUMENR line"},
      {"a.fms", "I\n1100 Version\nNUMENR 3\n1 KTWR ADEP 0 42 -71.035\n", "NUMENR says 3 points; the file ends after 1"},
      {"a.fms", "I\n1100 Version\nNUMENR 2\n1 KTWR ADEP 0 42 -71.035\n3 TWV DRCT 0\n",
       "line 5: the waypoint TWV has no latitude and longitude"},
      {"a.fms", "I\n1100 Version\nNUMENR 1\n1 KTWR ADEP 0 42 east\n", "line 4: \"42 east\" is no position"},
      {"a.fpl", "<?xml version=\"1.0\"?>\n<flight-plan><route/></flight-plan>", "not FlightPlan v1's"},
      {"a.fpl", fpl + "<waypoint-table>\n<waypoint><identifier>KTWR</identifier><type>AIRPORT</type><lat>42</lat></waypoint>\n"
                      "</waypoint-table></flight-plan>",
       "element <waypoint> at line 4: waypoint KTWR has no <lon>"},
      {"a.fpl", fpl + "<waypoint-table/>\n<route>\n<route-point><waypoint-identifier>FARM</waypoint-identifier>"
                      "<waypoint-type>USER WAYPOINT</waypoint-type><waypoint-country-code/></route-point>\n</route></flight-plan>",
       "element <route-point> at line 5: the route point FARM (USER WAYPOINT) is not in the <waypoint-table>"},
      {"a.fpl", fpl + "<route>\n<route-point><waypoint-identifier>NOWHERE</waypoint-identifier>"
                      "<waypoint-type>VOR</waypoint-type></route-point>\n</route></flight-plan>",
       "NOWHERE has no position in the file and is not in the database"},
      {"a.fpl", fpl + "<waypoint-table/></flight-plan>", "no <route>"},
      {"a.xml", "<?xml version=\"1.0\"?>\n<PropertyList><sim/></PropertyList>", "no <route>"},
      {"a.xml", "<PropertyList><route>\n<wp><type>basic</type><ident>X</ident><lat>42</lat></wp>\n</route></PropertyList>",
       "element <wp> at line 2: no <lon> for the waypoint X"},
      {"a.xml", "<PropertyList><route>\n<wp><type>hold</type></wp>\n</route></PropertyList>", "a waypoint of type \"hold\""},
      {"a.xml", "<PropertyList><route>\n<wp><type>navaid</type><ident>NOWHERE</ident></wp>\n</route></PropertyList>",
       "NOWHERE has no position in the file and is not in the database"},
      {"a.gpx",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>\n<gpx>&b;</gpx>",
       "line 2: a DOCTYPE, which no plan file has"},
      {"a.gpx", gpx + std::string(5 * 1024 * 1024, ' ') + "</gpx>", "bytes, more than any plan file (at most 4194304)"},
  };
  const std::vector<std::string> files = card_files();
  for (const BadCase& c : cases) {
    const Result r = import_text(c.file, c.text);
    EXPECT_EQ(r.status, 1) << c.error;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << "wanted: " << c.error << "\ngot: " << r.err;
    EXPECT_EQ(card_files(), files) << c.error;
  }
}

// A card of hand-made database files (tests/plan's world), crvplan run on it.
class HandMadeCard {
 public:
  HandMadeCard(const std::vector<WorldFix>& fixes, const std::vector<AirwayPoint>& airways = {}) {
    write_empty_database(card.path());
    write_file(card / "wp.db", wp_db_bytes(fixes));
    if (!airways.empty()) write_file(card / "AWY.DB", awy_db_bytes(airways));
    seal_database(card.path());
  }
  // Exit status, and standard output and error together.
  std::pair<int, std::string> run(const std::string& args) {
    const std::string command = std::string("'") + CRVPLAN_PROGRAM + "' --dir '" + card.path().string() + "' " + args +
                                " > '" + (work / "out").string() + "' 2> '" + (work / "err").string() + "'";
    const int status = std::system(command.c_str());
    return {WEXITSTATUS(status), read_file(work / "out") + read_file(work / "err")};
  }
  std::pair<int, std::string> import(const std::string& file, const std::string& text) {
    write_file(work / file, text);
    return run("import '" + (work / file).string() + "'");
  }
  TempDir card, work;
};

// Several facilities of one ident: a point is the one within 1 nm of it, and the card's
// plan is written out with the one nearest to its neighbour; a point near neither is a
// user waypoint.
TEST(CrvplanDuplicates, APointIsTheNearestOfItsIdent) {
  HandMadeCard c({{"DUP", 42.0, 71.0}, {"DUP", 42.5, 71.5}, {"HOME", 42.45, 71.45}});
  auto r = c.import("near.gpx", gpx_route({"HOME 42.45 -71.45", "DUP 42.51 -71.5"}));
  ASSERT_EQ(r.first, 0) << r.second;
  EXPECT_EQ(read_file(c.card / "NEAR.FPM").substr(0, 20), "HOME      DUP       ");
  EXPECT_NE(r.second.find("DUP: DUP of the database (2 facilities share the ident"), std::string::npos) << r.second;
  r = c.run("export NEAR --format gpx");
  EXPECT_NE(r.second.find("<rtept lat=\"42.500000\" lon=\"-71.500000\"><name>DUP</name>"), std::string::npos) << r.second;
  r = c.import("far.gpx", gpx_route({"HOME 42.45 -71.45", "DUP 42.25 -71.25"}));
  ASSERT_EQ(r.first, 0) << r.second;
  EXPECT_EQ(read_file(c.card / "FAR.FPM").substr(0, 20), "HOME      *DUP      ");
}

// What the airway insertion shows on the way is told with the stretch: V1 of the world
// has a gap after VD, and VQ is not in wp.db (it is entered as "?????").
TEST(CrvplanAirways, AGapAndAFixTheDatabaseLacksAreTold) {
  HandMadeCard c(world_fixes(), world_airways());
  const auto fix = [](const std::string& ident) {
    const WorldFix f = world_fix(ident);
    return ident + " " + std::to_string(f.lat) + " " + std::to_string(-f.lon);
  };
  const auto r = c.import("v1.fms", fms_plan({"11 " + fix("VA").insert(2, " DRCT"), "11 " + fix("VE").insert(2, " V1")}));
  ASSERT_EQ(r.first, 0) << r.second;
  const std::string unknown = "?\?\?\?\?";
  EXPECT_NE(r.second.find("VA to VE via V1: airway stretch through VB VC VD " + unknown +
                          " (Searching for VQ; NOT FOUND; WARNING; AIRWAY V1 IS DISCONTINUOUS BETWEEN; VD and " +
                          unknown + ")"),
            std::string::npos)
      << r.second;
}

// The command line as every command has it, and the card's plans listed and exported,
// CRV.MAP's stored plan too.
TEST_F(Crvplan, CommandLineListAndStoredPlan) {
  Result r = crvplan("--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Usage: crvplan [--dir DIR] list"), std::string::npos);
  EXPECT_NE(crvplan("--version").out.find("crvplan (CORVANE) "), std::string::npos);
  for (const char* wrong : {"", "frob", "export ROUTE", "export ROUTE --format kml", "import", "list extra", "--bogus list"}) {
    r = crvplan(wrong);
    EXPECT_EQ(r.status, 2) << wrong;
    EXPECT_NE(r.err.find("Try 'crvplan --help'."), std::string::npos) << wrong;
  }
  import("route.gpx");
  r = crvplan("import '" + (PLANS / "route.fms").string() + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("ROUTE.FPM is on the card already"), std::string::npos) << r.err;
  EXPECT_EQ(slots("ROUTE"), (std::vector<std::string>{"KTWR", "TWV", "*LAKE", "KSML"}));
  r = crvplan("export NOPE --format gpx");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no plan NOPE on the card"), std::string::npos) << r.err;

  // The stored plan of CRV.MAP, as start-up reads it.
  std::string settings = first_run_settings();
  const std::string stored = slot("KTWR") + slot("TWV", "V1") + slot("PLN", "V1") + slot("KSML");
  settings.replace(45, stored.size(), stored);
  write_file(card("CRV.MAP"), settings);
  r = crvplan("list");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("ROUTE    KTWR TWV *LAKE KSML"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("CRV.MAP  KTWR TWV -V1- ALPHA -V1- BRAVO -V1- PLN KSML"), std::string::npos) << r.out;
  r = crvplan("export crv.map --format fms -o '" + (work_ / "stored.fms").string() + "'");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(read_file(work_ / "stored.fms").find("11 BRAVO V1 0.000000 42.150000 -71.150000"), std::string::npos);
}

TEST(CrvplanXml, TextIsWrittenEscaped) {
  EXPECT_EQ(xml_escaped("A&B <C> \"D\" 'E'\x01\tF"), "A&amp;B &lt;C&gt; &quot;D&quot; &apos;E&apos;\tF");
}

}  // namespace
