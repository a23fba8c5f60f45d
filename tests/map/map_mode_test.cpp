// Map mode as the pilot flies it: entering and leaving, frames that move with the
// aircraft, the command menu, the take-off and landing questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/settings.h"
#include "map/map_program.h"

namespace {

TEST(MapMode, DemoEntersDrawsMovesAndLeaves) {
  MapProgram p;
  const ProgramRun r = p.run(MapProgram::demo_keys("KTWR", "090", "300") + "{wait 2}{snap}{wait 30}{snap}{Esc}{wait 1}{snap}");
  ASSERT_EQ(r.snaps.size(), 4u) << r.transcript;
  ASSERT_NE(r.snaps[0].header.find("mode=graphics"), std::string::npos) << r.transcript;
  const Frame first = frame_of(r.snaps[0]);
  const Frame later = frame_of(r.snaps[1]);
  ASSERT_EQ(first.width, 640);
  EXPECT_GT(first.lit_in(1, 1, 198, 399), 100) << "the map shows the test world";
  EXPECT_NE(first.pixels, later.pixels) << "2.5 nm further east the map has moved";
  // Esc on the empty strip: back on the main menu, no logbook question in DEMO mode.
  EXPECT_NE(r.snaps[2].header.find("mode=text"), std::string::npos);
  EXPECT_TRUE(r.snaps[2].contains("Op Mode")) << r.transcript;
}

}  // namespace

namespace {

struct MenuCase {
  const char* typed;  // keys typed on the empty strip
  std::vector<std::string> lines;
};

// The menus of the table, typed one after another on the strip of one flight. Each case
// starts from the strip its keys leave behind the one before.
TEST(MapMode, TheCommandMenuFitsWhatIsTyped) {
  const std::vector<std::string> ref = {"---------------", "ENTER IDENT"};
  const std::vector<MenuCase> cases = {
      {"", {"AIRPLANE SYM", "CDI", "DECLUTTER", "INFO WP", "MENU", "NEAREST", "REFLINE", "SCALE", "VNAV",
            "TRACK LINE", "WARNING TIME", "HEADING", "KNOTS"}},
      {"C", {"CDI", "--------", "DIRECT", "FROM", "RADIAL", "SEQUENCE", "TO"}},
      {"D", {"CDI DIRECT", "----------", "ENTER IDENT"}},
      {"{Bksp}S", {"CDI DIRECT", "----------", "ENTER IDENT"}},  // CS leaves the menu as it was
      {"{Bksp}R", {"CDI RADIAL", "----------", "ENTER IDENT", "OR PRESS ENTER", "FOR INFO PAGE"}},
      {"{Bksp}X", {"CDI RADIAL", "----------", "ENTER IDENT", "OR PRESS ENTER", "FOR INFO PAGE"}},
      {"{Bksp}{Bksp}D", {"DECLUTTER", "---------", "AIRPORT", "COMPASS", "FLT PLAN", "NDB", "SUA", "TARGET", "VOR",
                          "OR PRESS ENTER", "FOR DEFAULTS"}},
      {"{Bksp}H", {"ENTER HEADING"}},
      {"{Bksp}I", {"INFO WP", "--------------", "ENTER IDENT", "OR PRESS ENTER", "FOR INFO PAGE"}},
      {"{Bksp}K", {"ENTER KNOTS"}},
      {"{Bksp}N", {"NEAREST", "-------", "PRESS ENTER", "OR MIN RUNWAY FEET", "H ADDS HELIPORTS", "W ADDS SEAPLANE",
                   "  BASES"}},
      {"H", {"NEAREST", "-------", "PRESS ENTER", "OR MIN RUNWAY FEET", "H ADDS HELIPORTS", "W ADDS SEAPLANE",
             "  BASES"}},  // NH: the menu of N stays
      {"{Bksp}{Bksp}S", {"ENTER SCALE", "OR PRESS ENTER", "TO RESUME AUTO", "SCALING"}},
      {"{Bksp}RI", {"REFLINE ILS/LOC", "---------------", "ENTER IDENT"}},
      {"{Bksp}Y", {"REFLINE AIRWAY", "---------------", "ENTER IDENT"}},
      {"{Bksp}Q", {"REFLINE AIRWAY", "---------------", "ENTER IDENT"}},  // line 1 kept
      {"{Bksp}{Bksp}TL", {"TRACK TURN L", "-------------", "ENTER DEGREES"}},
      {"{Bksp}0", {"TRACK TURN L", "-------------", "ENTER DEGREES"}},  // T0: unchanged
      {"{Bksp}{Bksp}VD", {"VNAV DESCENT", "-------------", "ENTER IDENT"}},
      {"K", {"VNAV DESCENT", "-------------", "ENTER IDENT"}},  // three characters: unchanged
      {"{Bksp}{Bksp}{Bksp}W", {"WARNING TIME", "------------", "ENTER MINUTES", "0 TO 10, 0 = OFF"}},
  };
  std::string script = MapProgram::demo_keys("KTWR", "090", "120") + "{wait 1.5}";
  for (const MenuCase& c : cases) script += std::string(c.typed) + "{wait 1.5}{snap}";
  MapProgram p;
  const ProgramRun r = p.run(script + "{Esc}{Esc}");
  ASSERT_EQ(r.snaps.size(), cases.size() + 1) << r.transcript;
  for (std::size_t k = 0; k < cases.size(); ++k)
    EXPECT_EQ(popup_lines(traced_before(r.transcript, k)), cases[k].lines) << "after " << cases[k].typed;
}

}  // namespace

namespace {

const std::string CAPTURE = std::string(CRV_CAPTURE_DIR) + "/gps1_rmc_flight.nmea";

bool drew(const std::vector<TracedText>& traced, const std::string& text) {
  for (const TracedText& t : traced)
    if (t.text.find(text) != std::string::npos) return true;
  return false;
}

// A flight recorded with both automatic times: NAV mode flies the capture, and leaving
// offers the quick logbook entry, which takes its times from them.
TEST(MapMode, NavFliesACaptureAndLeavesWithTheQuickLogbookEntry) {
  MapProgram p;
  p.settings_at(28, "11001130");
  const ProgramRun r = p.run("on{wait 1}{Esc}{Esc}m{wait 5}{snap}{Esc}{wait 1}{snap}y{wait 1}{snap}{Esc}{Esc}",
                             "crvpc", {"--serial", "file:" + CAPTURE});
  ASSERT_GE(r.snaps.size(), 3u) << r.transcript;
  ASSERT_NE(r.snaps[0].header.find("mode=graphics"), std::string::npos) << r.transcript;
  const std::vector<TracedText> panel = traced_before(r.transcript, 0);
  EXPECT_TRUE(drew(panel, "120")) << "the capture's ground speed";
  EXPECT_EQ(r.snaps[1].at(6, 7, 27), "CREATE QUICK LOGBOOK ENTRY?") << r.transcript;
  EXPECT_EQ(r.snaps[1].at(8, 0, 39), "PRESS Y FOR LOGBOOK, ANY OTHER KEY = NO");
  // The engine-start time as it was, both automatic times, the time of leaving.
  EXPECT_EQ(read_file(p.card / "CRV.MAP").substr(4, 16), "    110011301200");
}

TEST(MapMode, DemoNeverOffersTheQuickLogbookEntry) {
  MapProgram p;
  p.settings_at(28, "11001130");
  const ProgramRun r = p.run(MapProgram::demo_keys("KTWR", "090", "120") + "{wait 2}{Esc}{wait 1}{snap}");
  ASSERT_FALSE(r.snaps.empty());
  EXPECT_TRUE(r.snaps[0].contains("Op Mode")) << r.transcript;
}

// The capture plays once: when it has ended the waiting message shows over the map, and
// Esc still leaves.
TEST(MapMode, AReceiverThatStopsShowsTheWaitingMessageAndEscLeaves) {
  MapProgram p;
  const ProgramRun r = p.run("on{wait 1}{Esc}{Esc}m{wait 25}{snap}{Esc}{wait 1}{snap}", "crvpc",
                             {"--serial", "file:" + CAPTURE});
  ASSERT_GE(r.snaps.size(), 2u) << r.transcript;
  EXPECT_TRUE(drew(traced_before(r.transcript, 0), "WAITING FOR NAV")) << r.transcript;
  EXPECT_NE(r.snaps[1].header.find("mode=text"), std::string::npos);
  EXPECT_TRUE(r.snaps[1].contains("Op Mode")) << r.transcript;
}

// Each program draws its own geometry: the aircraft's point (where the clock bars start)
// and the compass span, 60 degrees either side on the palmtops, 30 on the PC.
TEST(MapMode, EachProgramDrawsItsOwnGeometry) {
  struct Case {
    const char* program;
    int width, height, aircraft_row, aircraft_col;
    std::vector<std::string> compass_labels;
  };
  const Case cases[] = {
      {"crv100", 640, 200, 160, 199, {"030", "060", "090", "120", "150"}},
      {"crv95", 240, 128, 110, 77, {"030", "060", "090", "120", "150"}},
      {"crvpc", 640, 200, 160, 199, {"060", "090", "120"}},
  };
  for (const Case& c : cases) {
    MapProgram p;
    p.settings_at(345, "\xE3\x0F");  // the first-run layers and the compass
    const ProgramRun r = p.run(MapProgram::demo_keys("KTWR", "090", "120") + "{wait 2}{snap}{Esc}", c.program);
    ASSERT_FALSE(r.snaps.empty()) << c.program;
    const Frame f = frame_of(r.snaps[0]);
    EXPECT_EQ(f.width, c.width) << c.program;
    EXPECT_EQ(f.height, c.height) << c.program;
    EXPECT_TRUE(f.lit(c.aircraft_row - 1, c.aircraft_col)) << c.program << ": the clock bar ahead";
    EXPECT_TRUE(f.lit(c.aircraft_row, c.aircraft_col + 5)) << c.program << ": the clock bar right";
    std::vector<std::string> labels;  // drawn over the map, once each
    const int map_right = c.width == 240 ? 154 : 399;
    for (const TracedText& t : traced_before(r.transcript, 0))
      if (t.mode == 2 && t.text.size() == 3 && std::isdigit(static_cast<unsigned char>(t.text[0])) &&
          t.col < map_right && std::find(labels.begin(), labels.end(), t.text) == labels.end())
        labels.push_back(t.text);
    EXPECT_EQ(labels, c.compass_labels) << c.program;
  }
}

}  // namespace

namespace {

// Damaged map files, resealed so that the integrity check lets them through: the map
// draws what they hold, and nothing reads past a file or a buffer.
TEST(MapMode, DamagedMapFilesAreFlownWithoutHarm) {
  struct Damage {
    const char* file;
    std::string (*damage)(const std::string& bytes);
  };
  const Damage damages[] = {
      {"map.db", [](const std::string& b) { return b.substr(0, b.size() / 2 + 3); }},
      {"geo.db", [](const std::string& b) { return b.substr(0, b.size() - 5); }},
      {"geo.db",
       [](const std::string& b) {
         std::string d = b;  // every cell promises 65535 records from index 60000
         for (std::size_t k = 0; k + 8 <= d.size(); k += 8) d.replace(k + 4, 4, "\xFF\xFF\x60\xEA");
         return d;
       }},
      {"sua.db", [](const std::string& b) { return b.substr(0, b.size() - 13); }},
      {"sua.db",
       [](const std::string& b) {
         std::string d = b;  // every airspace promises 340 elements from its own first one
         for (std::size_t k = 0; k + 26 <= d.size(); k += 26) d.replace(k + 16, 2, "\x54\x01");
         return d;
       }},
      {"ele.db", [](const std::string& b) { return b.substr(0, 18 * 3 + 7); }},
  };
  for (const Damage& d : damages) {
    MapProgram p;
    write_file(p.card / d.file, d.damage(read_file(p.card / d.file)));
    seal_database(p.card.path());
    p.settings_at(345, "\xFB\x0B");  // every layer
    const ProgramRun r = p.run(MapProgram::demo_keys("KTWR", "045", "400") + "{wait 4}{snap}S5{Enter}{wait 2}{snap}{Esc}");
    ASSERT_EQ(r.snaps.size(), 3u) << d.file << r.transcript;
    EXPECT_NE(r.snaps[1].header.find("mode=graphics"), std::string::npos) << d.file << r.transcript;
    EXPECT_EQ(r.status, 3) << d.file;
  }
}

}  // namespace

namespace {

// One frame of the map window drawn pixel for pixel: the test world's airports, navaids,
// intersections and airspace, the plan KTWR-TWV-KSML with its legs, the CDI leg, the
// compass and the aircraft symbol. The golden image is made again only on purpose, by
// running the test with CRV_REGENERATE_GOLDEN=1.
TEST(MapMode, TheMapWindowMatchesItsGoldenFrame) {
  MapProgram p;
  std::string block = "KTWR      TWV       KSML      ";
  block.resize(200, ' ');
  p.settings_at(45, block);
  p.settings_at(345, "\xFB\x09");  // all but the menu, clock bars and target only
  p.settings_at(377, "NN");                         // no status windows
  p.load_stored_plan();
  const ProgramRun r = p.run(MapProgram::demo_keys("KTWR", "330", "120") + "{wait 2}{snap}{Esc}", "crv100");
  ASSERT_FALSE(r.snaps.empty()) << r.transcript;
  const std::string actual = frame_region_pbm(frame_of(r.snaps[0]), 0, 0, 199, 400);
  const std::filesystem::path golden = std::filesystem::path(CRV_GOLDEN_DIR) / "demo_ktwr_crv100.pbm";
  if (std::getenv("CRV_REGENERATE_GOLDEN")) write_file(golden, actual);
  const std::filesystem::path kept = std::filesystem::temp_directory_path() / "demo_ktwr_crv100.actual.pbm";
  const bool same = read_file(golden) == actual;
  if (!same) write_file(kept, actual);
  EXPECT_TRUE(same) << "the map window differs from " << golden << "; this run's frame is " << kept;
}

}  // namespace

namespace {

// A receiver standing still near KTWR: `count` RMC sentences at 0 kt (seven a second at
// 4800 bit/s), one a second of receiver time from 12:00:00 plus `first` seconds.
std::string standing_capture(int count = 200, int first = 0) {
  std::string capture;
  for (int k = first; k < first + count; ++k) {
    char body[96];
    std::snprintf(body, sizeof body, "GPRMC,12%02d%02d.00,A,4200.0000,N,07100.0000,W,000.0,000.0,150625,,,A",
                  k / 60 % 60, k % 60);
    unsigned sum = 0;
    for (const char* c = body; *c; ++c) sum ^= static_cast<unsigned char>(*c);
    char line[128];
    std::snprintf(line, sizeof line, "$%s*%02X\r\n", body, sum);
    capture += line;
  }
  return capture;
}

// A capture that ends while map mode flies it: what has happened is said under the
// waiting message, within its columns, and the command menu's box stays as it was drawn.
TEST(MapMode, TheEndOfACaptureIsSaidUnderTheWaitingMessageClearOfTheMenu) {
  MapProgram p;
  write_file(p.card / "short.nmea", standing_capture(40));  // about six seconds
  const ProgramRun r = p.run("on{wait 1}{Esc}{Esc}m{wait 2}{snap}{wait 8}{snap}{Esc}", "crvpc",
                             {"--serial", "file:" + (p.card / "short.nmea").string()});
  ASSERT_GE(r.snaps.size(), 2u) << r.transcript;
  const Snap& waiting = r.snaps[1];
  EXPECT_EQ(waiting.at(2, 2, 16), "-WAITING FOR NAV") << r.transcript;
  std::string notice;  // the lines joined again
  for (int row = 3; row <= 7; ++row) {
    std::string line = waiting.at(row, 1, 19);
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) notice += (notice.empty() ? "" : " ") + line;
    EXPECT_EQ(waiting.at(row, 20, 20), std::string(20, ' ')) << "row " << row;
  }
  EXPECT_NE(notice.find("the capture has ended"), std::string::npos) << notice;
  // The menu's box, rows 1 to 80 from its left edge (its longest line, "AIRPLANE SYM").
  EXPECT_TRUE(frame_region_pbm(frame_of(waiting), 1, 287, 80, 399) ==
              frame_region_pbm(frame_of(r.snaps[0]), 1, 287, 80, 399))
      << "the menu's box was written over";
}

// On the ground with the times of an earlier flight: Y starts afresh, and leaving then
// offers no logbook entry.
TEST(MapMode, OnTheGroundTheAutomaticTimesMayBeReset) {
  MapProgram p;
  p.settings_at(28, "11001130");
  write_file(p.card / "standing.nmea", standing_capture());
  const ProgramRun r = p.run("on{wait 1}{Esc}{Esc}m{wait 1}{snap}y{wait 2}{snap}{Esc}{wait 1}{snap}", "crvpc",
                             {"--serial", "file:" + (p.card / "standing.nmea").string()});
  ASSERT_EQ(r.snaps.size(), 4u) << r.transcript;
  EXPECT_EQ(r.snaps[0].at(6, 6, 28), "RESET AUTO T/O & LAND TIMES?") << r.transcript;
  EXPECT_EQ(r.snaps[0].at(8, 2, 36), "PRESS Y TO RESET, ANY OTHER KEY = NO");
  EXPECT_NE(r.snaps[1].header.find("mode=graphics"), std::string::npos) << r.transcript;
  EXPECT_GT(frame_of(r.snaps[1]).lit_in(1, 1, 198, 399), 100) << "the test world around the receiver";
  EXPECT_TRUE(r.snaps[2].contains("Op Mode")) << r.transcript;
}

}  // namespace

namespace {

// No receiver: Esc during the first wait gives map mode up; one more key goes back to the
// main menu.
TEST(MapMode, EscDuringTheFirstWaitGivesMapModeUp) {
  MapProgram p;
  const ProgramRun r = p.run("on{wait 1}{Esc}{Esc}m{wait 2}{snap}{Esc}{wait 1}{snap}x{wait 1}{snap}");
  ASSERT_EQ(r.snaps.size(), 4u) << r.transcript;
  EXPECT_EQ(r.snaps[0].at(6, 7, 26), "Checking Nav Connection...") << r.transcript;
  EXPECT_NE(r.snaps[1].header.find("mode=text"), std::string::npos);
  EXPECT_FALSE(r.snaps[1].contains("Op Mode")) << "one more key first";
  EXPECT_TRUE(r.snaps[2].contains("Op Mode")) << r.transcript;
}

}  // namespace

namespace {

// A receiver that sends only noise for a while: the waiting message over the map, and the
// map again when sentences return.
TEST(MapMode, TheMapComesBackWhenTheReceiverDoes) {
  MapProgram p;
  std::string noise;
  while (noise.size() < 7200) noise += "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\r\n";  // fifteen seconds
  write_file(p.card / "gap.nmea", standing_capture(20) + noise + standing_capture(150, 100));
  const ProgramRun r = p.run("on{wait 1}{Esc}{Esc}m{wait 14}{snap}{wait 15}{snap}{Esc}{wait 1}{snap}", "crvpc",
                             {"--serial", "file:" + (p.card / "gap.nmea").string()});
  ASSERT_EQ(r.snaps.size(), 4u) << r.transcript;
  EXPECT_TRUE(drew(traced_before(r.transcript, 0), "WAITING FOR NAV")) << r.transcript;
  const std::vector<TracedText> after = traced_before(r.transcript, 1);
  EXPECT_FALSE(drew(after, "WAITING FOR NAV")) << r.transcript;
  EXPECT_TRUE(std::any_of(after.begin(), after.end(), [](const TracedText& t) {
    return t.row == 17 && t.col == 554 && t.text == "  0";
  })) << "frames drawn again, with the receiver's ground speed";
  EXPECT_TRUE(r.snaps[2].contains("Op Mode")) << r.transcript;
}

}  // namespace

namespace {

// The test world's database leaves the terminal fix DELTA and the heliport H01 off the
// map: they are not drawn as map features, and are drawn, with their labels, as soon as
// they are targets (here entries of the flight plan), on every program.
TEST(MapMode, WaypointsLeftOffTheMapAreDrawnWhenTheyAreTargets) {
  for (const char* program : {"crv100", "crv95", "crvpc"}) {
    for (const bool planned : {false, true}) {
      MapProgram p;
      std::string block = planned ? "DELTA     H01       " : "";
      block.resize(200, ' ');
      p.settings_at(settings_offset::PLAN_BLOCK, block);
      p.settings_at(settings_offset::MAP_SCALE, " 60");
      p.load_stored_plan();
      // From BRAVO DELTA lies 19 nm ahead on 324 degrees and H01 6 nm behind.
      const ProgramRun r = p.run(MapProgram::demo_keys("BRAVO", "324", "0") + "{wait 2}{snap}{Esc}", program);
      ASSERT_FALSE(r.snaps.empty()) << r.transcript;
      std::set<std::string> labels;
      for (const TracedText& t : traced_before(r.transcript, 0)) labels.insert(t.text);
      EXPECT_EQ(labels.count("BRAVO"), 1u) << program << ": the airway fix is a map feature";
      EXPECT_EQ(labels.count("DELTA"), planned ? 1u : 0u) << program << (planned ? ", planned" : "");
      EXPECT_EQ(labels.count("H01"), planned ? 1u : 0u) << program << (planned ? ", planned" : "");
    }
  }
}

}  // namespace

namespace {

// A receiver that taxis west at 6 kt and then stands still, its track jumping by tens of
// degrees from fix to fix: the compass (and the map, which turns with it) keeps the track
// of the taxi, while the panel shows every track the receiver sends.
TEST(MapMode, AParkedReceiversTrackNoiseLeavesTheMapAndCompassStill) {
  const std::string capture = std::string(CRV_CAPTURE_DIR) + "/gps1_parked_track_noise.nmea";
  // The parked fixes' tracks as the panel prints them.
  const std::set<std::string> parked_tracks = {"123", "47", "302", "188", "13", "256",
                                               "96", "343", "170", "233", "61", "290"};
  for (const char* program : {"crv100", "crv95", "crvpc"}) {
    const int map_right = std::string(program) == "crv95" ? 154 : 399;
    MapProgram p;
    p.settings_at(settings_offset::DECLUTTER, "\xE3\x0F");  // the default layers and the compass
    const ProgramRun r = p.run("on{wait 1}{Esc}{Esc}m{wait 3}{snap}{wait 8}{snap}{wait 4}{snap}{Esc}", program,
                               {"--serial", "file:" + capture});
    ASSERT_GE(r.snaps.size(), 3u) << r.transcript;
    std::set<std::string> compass[3], panel[3];
    for (std::size_t k = 0; k < 3; ++k)
      for (const TracedText& t : traced_before(r.transcript, k)) {
        std::string value = t.text;
        value.erase(0, value.find_first_not_of(' '));
        if (t.mode != 2 || value.empty() || value.size() > 3 ||
            value.find_first_not_of("0123456789") != std::string::npos)
          continue;
        (t.col <= map_right ? compass[k] : panel[k]).insert(value);
      }
    EXPECT_EQ(panel[0].count("270"), 1u) << program << ": taxiing on 270";
    EXPECT_FALSE(compass[0].empty()) << program;
    for (std::size_t k = 1; k < 3; ++k) {
      EXPECT_EQ(compass[k], compass[0]) << program << ", parked, snap " << k;
      std::set<std::string> shown;
      for (const std::string& v : panel[k])
        if (parked_tracks.count(v)) shown.insert(v);
      EXPECT_GE(shown.size(), 2u) << program << ": the panel shows the receiver's tracks, snap " << k;
    }
  }
}

}  // namespace
