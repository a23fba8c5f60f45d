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

}  // namespace
