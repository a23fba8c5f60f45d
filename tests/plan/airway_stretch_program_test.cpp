// Airway stretches at the plan's limit and airways longer than a hundred points, in the
// running programs: what the editor builds is stored, read back and written again unchanged,
// and what the plan cannot take is refused with a message, the plan block as it was.
//
// The world is built by crvdb from X-Plane files written here. V23 runs east in 118
// points FX001 to FX118, 6 nm apart, at one MEA:
//   FX001 to FX010  zig-zag: every point stays
//   FX010 to FX050  straight, FX050 to FX090 straight on another course, FX090 to FX118
//                   straight again: only FX050 and FX090 stay between FX010 and FX118
// so FX001 to FX010 inserts 8 fixes and FX001 to FX118 inserts 11. FX119 lies beyond
// FX118 and is on no airway; PAD01 to PAD19 fill the plan.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/every_machine.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

constexpr int V23_POINTS = 118;

// FX001 to FX119, PAD01 to PAD19.
std::string fix_name(int k) {
  char name[16];
  std::snprintf(name, sizeof name, "FX%03d", k);
  return name;
}
std::string pad_name(int k) {
  char name[16];
  std::snprintf(name, sizeof name, "PAD%02d", k);
  return name;
}

double v23_lat(int k) {
  if (k <= 10) return k % 2 == 0 ? 35.05 : 35.0;
  if (k <= 50) return 35.05;
  if (k <= 90) return 35.05 + 0.02 * (k - 50);
  return 35.85;
}
double v23_lon(int k) { return -95.0 + 0.1 * (k - 1); }

// fix.dat 600 and awy.dat 640 of the world.
void write_world_inputs(const fs::path& dir) {
  std::string fixes = "I\n600 Version - airway stretch test world. Not for navigation.\n\n";
  std::string airways = "I\n640 Version - airway stretch test world. Not for navigation.\n\n";
  char line[128];
  auto add_fix = [&](const std::string& ident, double lat, double lon) {
    std::snprintf(line, sizeof line, " %.6f %.6f %s\n", lat, lon, ident.c_str());
    fixes += line;
  };
  for (int k = 1; k <= V23_POINTS; ++k) {
    add_fix(fix_name(k), v23_lat(k), v23_lon(k));
    if (k == V23_POINTS) break;
    std::snprintf(line, sizeof line, "%s %.6f %.6f %s %.6f %.6f 1 030 180 V23\n", fix_name(k).c_str(),
                  v23_lat(k), v23_lon(k), fix_name(k + 1).c_str(), v23_lat(k + 1), v23_lon(k + 1));
    airways += line;
  }
  add_fix(fix_name(V23_POINTS + 1), 35.85, v23_lon(V23_POINTS + 1));
  for (int k = 1; k <= 19; ++k) add_fix(pad_name(k), 34.5, v23_lon(k));
  write_file(dir / "fix.dat", fixes + "99\n");
  write_file(dir / "awy.dat", airways + "99\n");
}

// The database, built once.
const fs::path& world_database() {
  static const TempDir world;
  static const fs::path database = [] {
    write_world_inputs(world.path());
    build_database(world.path(), "34,-96,37,-82", world / "db");
    return world / "db";
  }();
  return database;
}

// PAD01 to PADnn.
std::vector<std::string> pads(int n) {
  std::vector<std::string> idents;
  for (int k = 1; k <= n; ++k) idents.push_back(pad_name(k));
  return idents;
}

// The plan block: slots of ident and airway, each padded to 5, then blanks to 200.
std::string block(const std::vector<std::string>& plain, const std::vector<int>& v23 = {}) {
  std::string all;
  char text[11];
  for (const std::string& ident : plain) {
    std::snprintf(text, sizeof text, "%-5.5s     ", ident.c_str());
    all += text;
  }
  for (int k : v23) {
    std::snprintf(text, sizeof text, "%-5.5sV23  ", fix_name(k).c_str());
    all += text;
  }
  return all + std::string(200 - all.size(), ' ');
}

// The editor's keys for /A V23 to `destination` on the append row (reached with `to_append`):
// the airway's list pauses once after 65 fixes.
std::string airway_keys(const std::string& to_append, const std::string& destination) {
  return to_append + "{Enter}/A{Enter}V23{Enter}x" + destination + "{Enter}";
}

class AirwayStretchProgram : public EveryMachineTest {
 protected:
  void SetUp() override {
    EveryMachineTest::SetUp();
    for (const auto& file : fs::directory_iterator(world_database()))
      fs::copy(file.path(), card_ / file.path().filename().string());
    // The map files in C:\CRV\ as well, so the palmtop builds give no performance hint.
    for (const char* name : {"map.db", "geo.db", "sua.db", "ele.db"}) fs::copy(card_ / name, program_ / name);
  }
  // Stores the block in CRV.MAP with a planned TAS, restores it at start-up and opens the
  // editor (Flight Plan menu, Modify).
  ProgramRun edit(const std::string& plan, const std::string& script) {
    std::string settings = first_run_settings();
    settings.replace(36, 9, "100  0  0");
    settings.replace(45, 200, plan);
    write_file(card_ / "CRV.MAP", settings);
    return again("fm" + script);
  }
  // Starts on CRV.MAP as the last run left it, restoring its plan.
  ProgramRun again(const std::string& script) {
    return run_program(GetParam()->program, "{Enter}y" + script, card_.path(), program_.path());
  }
  std::string stored_block() { return read_file(card_ / "CRV.MAP").substr(45, 200); }
  static bool showed(const ProgramRun& r, const std::string& text) {
    return r.transcript.find(text) != std::string::npos;
  }
  // Reads the stored plan back at start-up and leaves the Flight Plan menu: nothing is
  // refused, the menu names the plan's ends and the block is written back byte for byte.
  void expect_read_back(const std::string& first, const std::string& last) {
    const std::string stored = stored_block();
    const ProgramRun r = again("f{snap}{Esc}");
    ASSERT_EQ(r.status, 3) << r.transcript;
    EXPECT_FALSE(showed(r, "REJECTED")) << r.transcript;
    EXPECT_FALSE(showed(r, "EXCEEDED")) << r.transcript;
    ASSERT_FALSE(r.snaps.empty());
    char menu[32];
    std::snprintf(menu, sizeof menu, "Flight Plan: %-5.5s %-5.5s", first.c_str(), last.c_str());
    EXPECT_EQ(r.snaps[0].at(0, 0, 24), menu) << r.transcript;
    EXPECT_EQ(stored_block(), stored);
  }

  TempDir card_;
  TempDir program_;
};

TEST_P(AirwayStretchProgram, StretchesUpToTheTwentiethEntryAreBuiltAndReadBack) {
  // V23 from FX001 to FX010 (8 fixes between) with 9 or 10 entries before it, ending on
  // the 19th or the 20th entry: appended after them, or built first and then the entries
  // inserted before it one by one.
  for (const int pad : {9, 10}) {
    SCOPED_TRACE(pad);
    std::vector<std::string> plan = pads(pad);
    const std::string expected = block(plan, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    plan.push_back("FX001");
    ProgramRun r = edit(block(plan), airway_keys("{Up}", "FX010") + "{Esc}{Esc}");
    ASSERT_EQ(r.status, 3) << r.transcript;
    EXPECT_FALSE(showed(r, "MAX FLIGHT PLAN SIZE EXCEEDED")) << r.transcript;
    EXPECT_EQ(stored_block(), expected);
    expect_read_back("PAD01", "FX010");

    std::string inserts = "{Up}";  // to the first row
    for (int k = pad; k >= 1; --k) inserts += "{Enter}" + pad_name(k) + "{Enter}{Enter}";
    r = edit(block({"FX001"}), airway_keys("{Up}", "FX010") + inserts + "{Esc}{Esc}");
    ASSERT_EQ(r.status, 3) << r.transcript;
    EXPECT_EQ(stored_block(), expected);
    expect_read_back("PAD01", "FX010");
  }
}

TEST_P(AirwayStretchProgram, AStretchPastTheTwentiethEntryIsRefused) {
  // 12 entries and V23 to FX010 would make 21.
  std::vector<std::string> plan = pads(11);
  plan.push_back("FX001");
  const std::string stored = block(plan);
  const ProgramRun r = edit(stored, airway_keys("{Up}", "FX010") + "{snap}{Enter}{snap}{Esc}{Esc}");
  ASSERT_EQ(r.status, 3) << r.transcript;
  ASSERT_GE(r.snaps.size(), 2u) << r.transcript;
  EXPECT_EQ(r.snaps[0].at(6, 7, 29), "MAX FLIGHT PLAN SIZE EXCEEDED");
  EXPECT_EQ(r.snaps[1].at(12, 1, 5), "FX001");
  EXPECT_EQ(r.snaps[1].at(13, 0, 10), "►        P");  // the append row after it, nothing more
  EXPECT_EQ(stored_block(), stored);
}

TEST_P(AirwayStretchProgram, AirwaysLongerThanAHundredPointsAreReadWhole) {
  // A destination that is not on the airway and a stretch of 118 points that does not fit
  // are refused; the plan block is as it was.
  std::vector<std::string> plan = pads(8);
  plan.push_back("FX001");
  const std::string stored = block(plan);
  ProgramRun r = edit(stored, airway_keys("{Up}", "FX119") + "{snap}{Enter}" +  // not on V23
                                  airway_keys("", "FX118") + "{snap}{Enter}{Esc}{Esc}");  // 21 entries
  ASSERT_EQ(r.status, 3) << r.transcript;
  ASSERT_GE(r.snaps.size(), 2u) << r.transcript;
  EXPECT_EQ(r.snaps[0].at(6, 6, 26), "FX119 IS NOT ON AIRWAY V23");
  EXPECT_EQ(r.snaps[1].at(6, 7, 29), "MAX FLIGHT PLAN SIZE EXCEEDED");
  EXPECT_EQ(stored_block(), stored);

  // One entry fewer: the 118 points give 11 fixes between FX001 and FX118, 20 entries.
  r = again("fm{Del}" + airway_keys("{Up}", "FX118") + "{Esc}{Esc}");
  ASSERT_EQ(r.status, 3) << r.transcript;
  EXPECT_FALSE(showed(r, "EXCEEDED")) << r.transcript;
  plan.erase(plan.begin());
  plan.pop_back();
  EXPECT_EQ(stored_block(), block(plan, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 50, 90, 118}));
  expect_read_back("PAD02", "FX118");
}

INSTANTIATE_EVERY_MACHINE(AirwayStretchProgram);

}  // namespace
