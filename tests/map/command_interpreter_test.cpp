// The command interpreter on a tiny database: fields, the waypoint choice among records
// with one ident, and the arithmetic of the map commands.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/data_files.h"
#include "map/command_interpreter.h"
#include "map/command_strip.h"
#include "map/declutter.h"
#include "map/info_panel.h"
#include "map/keyboard_handler.h"
#include "map/map_data.h"
#include "map/panel_windows.h"
#include "map/ref_line.h"
#include "map/ref_line_status.h"
#include "panel_fixture.h"
#include "platform/keyboard.h"
#include "support/program_run.h"

namespace {

Waypoint record(const char* ident, std::uint8_t type, double lat, double lon) {
  Waypoint w;
  std::memcpy(w.ident, ident, 5);
  w.type = type;
  w.lat = static_cast<std::int32_t>(lat * 36000);
  w.lon = static_cast<std::int32_t>(lon * 36000);
  return w;
}

// wp.db: two facilities named KABC (an airport and, farther, a VOR) and one TWO; a card
// with a blank CRV.MAP as the working directory.
class Interpreter : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    previous_dir = std::filesystem::current_path();
    std::filesystem::current_path(card.path());
    std::ofstream(card / "CRV.MAP", std::ios::binary) << "6.2c" << std::string(394, ' ');
    wp_file = std::tmpfile();
    const Waypoint records[] = {record("KABC ", 18, 42.1, 71.0), record("KABC ", 4, 42.5, 71.0),
                                record("TWO  ", 1, 41.9, 71.0)};
    for (const Waypoint& w : records) {
      std::uint8_t bytes[Waypoint::SIZE];
      encode_record(w, bytes);
      std::fwrite(bytes, 1, sizeof bytes, wp_file);
    }
    std::fflush(wp_file);
    db_files.wp = wp_file;
    install_strip_drawing();
    set_prompt(PROMPT_COMMAND);
    popup_window(-1, "");
    select_choice = 0;
  }
  void TearDown() override {
    db_files.wp = nullptr;
    std::fclose(wp_file);
    std::filesystem::current_path(previous_dir);
    PanelTest::TearDown();
  }
  // Enters a line at the current prompt and runs it, as the map loop does.
  int enter(const char* text) {
    std::snprintf(command_strip.cmd_text, sizeof command_strip.cmd_text, "%s", text);
    command_strip.cmd_len = static_cast<std::int16_t>(std::strlen(text));
    command_strip.cmd_ok = 1;
    return run_command();
  }
  void key(char c) {
    const std::uint8_t scan = pal::stroke_for_char(static_cast<std::uint8_t>(c))->scan;
    keyboard_isr(scan);
    keyboard_isr(static_cast<std::uint8_t>(scan | pal::scan::RELEASE));
  }
  std::FILE* wp_file = nullptr;
  TempDir card;
  std::filesystem::path previous_dir;
};

TEST(Field, SplitsAtSlashes) {
  EXPECT_STREQ(field("ABC/12", 0), "ABC");
  EXPECT_STREQ(field("ABC/12", 1), "12");
  EXPECT_EQ(field("ABC/12", 2), nullptr);
  EXPECT_STREQ(field("ABC/", 1), "");
  EXPECT_STREQ(field("/", 0), "");
  EXPECT_EQ(field("ABC", 1), nullptr);
  EXPECT_STREQ(field("", 0), "");
}

TEST_F(Interpreter, SeveralFacilitiesOfOneIdentAreOffered) {
  EXPECT_EQ(enter("RLKABC"), 0);
  EXPECT_EQ(prompt_type, PROMPT_SELECT_WP);
  ASSERT_EQ(popup_line_count(), 3);
  EXPECT_STREQ(popup_line(1), "1. APT    6nm @   0");
  EXPECT_STREQ(popup_line(2), "2. VOR   30nm @   0");
  EXPECT_STREQ(popup_line(3), "SELECT ITEM");
  key('5');  // not offered: swallowed
  EXPECT_EQ(prompt_type, PROMPT_SELECT_WP);
  key('2');
  EXPECT_EQ(command_strip.cmd_ok, 1);
  EXPECT_EQ(run_command(), 0);
  EXPECT_EQ(prompt_type, 1);  // "ARM LEN:" for the second KABC
  EXPECT_DOUBLE_EQ(ref_line.ref_lat, 42.5);
  EXPECT_EQ(ref_line.ref_wp_type, 4);
  EXPECT_EQ(popup_line_count(), 0);
}

TEST_F(Interpreter, AFieldAfterTheIdentTakesTheFirst) {
  enter("RLKABC/");
  EXPECT_EQ(prompt_type, 1);
  EXPECT_DOUBLE_EQ(ref_line.ref_lat, 42.1);
}

TEST_F(Interpreter, EscGivesUpTheChoice) {
  enter("RCKABC");
  key('\x1b');
  EXPECT_EQ(prompt_type, PROMPT_COMMAND);
  EXPECT_EQ(popup_line_count(), 0);
  EXPECT_EQ(command_strip.cmd_ok, 0);
}

TEST_F(Interpreter, IdentsThatMatchNothing) {
  for (const char* text : {"RLNONE", "RL", "RLTOOLONG", "CTNONE", "VDNONE"}) {
    settings.vnav_climb_angle = settings.vnav_descent_angle = 3;
    set_prompt(PROMPT_COMMAND);
    enter(text);
    EXPECT_EQ(prompt_type, PROMPT_BAD_WP) << text;
  }
}

TEST_F(Interpreter, CircleRadiusAndItsLimits) {
  enter("RCTWO");
  ASSERT_EQ(prompt_type, 3);
  enter("0.05");
  EXPECT_EQ(prompt_type, PROMPT_BAD_ENTRY);
  EXPECT_EQ(ref_line.ref_type, ' ');  // a failed command leaves no line
  set_prompt(PROMPT_COMMAND);
  enter("RCTWO");
  enter("5");
  EXPECT_EQ(ref_line.ref_type, 'C');
  EXPECT_DOUBLE_EQ(ref_line.ref_len, 5);
  enter("R");
  EXPECT_EQ(ref_line.ref_type, ' ');
}

TEST_F(Interpreter, HoldAndApproachCourses) {
  nav_state.mag_var = 0;
  enter("RHTWO");
  enter("360");
  EXPECT_DOUBLE_EQ(ref_line.ref_course_rev, 180);
  enter("R");
  EXPECT_EQ(ref_line.ref_type, 'H');
  EXPECT_EQ(ref_line.ref_turn, 'R');
  enter("RATWO");
  enter("/");  // reads as 0: out of range
  EXPECT_EQ(prompt_type, PROMPT_BAD_ENTRY);
}

TEST_F(Interpreter, EscLeavesAndDigitsArmALine) {
  EXPECT_EQ(enter("\x1b"), 27);
  EXPECT_EQ(enter("12"), 0);
  EXPECT_EQ(prompt_type, 2);  // "HEADING:" for a line through the same waypoint
  EXPECT_DOUBLE_EQ(ref_line.ref_len, 12);
  set_prompt(PROMPT_COMMAND);
  enter("X");
  EXPECT_EQ(prompt_type, PROMPT_BAD_ENTRY);
}

TEST_F(Interpreter, TrackLineCourses) {
  nav_state.track = 350;
  nav_state.map_track = 350;  // moving: the map is up the track
  enter("TR20");
  EXPECT_DOUBLE_EQ(track_line.track_course, 10);
  EXPECT_DOUBLE_EQ(track_line.track_lat, nav_state.lat);
  enter("TL20");
  EXPECT_DOUBLE_EQ(track_line.track_course, 330);
  enter("TH");
  EXPECT_DOUBLE_EQ(track_line.track_course, 350);
  nav_state.mag_var = 5;
  enter("T090");
  EXPECT_DOUBLE_EQ(track_line.track_course, 85);
  enter("T-10");  // a magnetic track of 350
  EXPECT_DOUBLE_EQ(track_line.track_course, 345);
  EXPECT_EQ(prompt_type, PROMPT_COMMAND);
  enter("TL999");  // far past a turn: still a course
  EXPECT_DOUBLE_EQ(track_line.track_course, 71);
  enter("T");
  EXPECT_EQ(track_line.track_lat, 0.0);
  enter("T/");
  EXPECT_EQ(prompt_type, PROMPT_BAD_ENTRY);
}

TEST_F(Interpreter, ScaleAcrossTheTargetOnlyScaleEmptiesTheCaches) {
  settings.target_only_scale_saved = 70;
  set_scale(100);
  map_cache.cell_count = 3;
  EXPECT_EQ(enter("S80"), 1);
  EXPECT_EQ(map_cache.cell_count, 3);
  EXPECT_EQ(enter("S10"), 1);
  EXPECT_EQ(map_cache.cell_count, 0);
  EXPECT_DOUBLE_EQ(settings.map_scale, 10);
  EXPECT_EQ(settings.auto_scale, 0);
}

TEST_F(Interpreter, DeclutterToggles) {
  settings.declutter = 0x07E3;
  enter("DAX");
  EXPECT_EQ(settings.declutter, 0x07E3);
  enter("DA");
  EXPECT_EQ(settings.declutter, 0x07E2);
  enter("DAI");
  EXPECT_EQ(settings.declutter, 0x07E0);
  enter("DTX");
  EXPECT_EQ(settings.declutter, 0x17E0);
  EXPECT_EQ(enter("DZ"), 0);
  EXPECT_EQ(prompt_type, PROMPT_BAD_ENTRY);
}

TEST_F(Interpreter, HeadingAndKnotsOnlyInDemonstration) {
  enter("H360");
  EXPECT_STREQ(nav_state.demo_course_text, "0");
  enter("H90");
  EXPECT_STREQ(nav_state.demo_course_text, "90");
  // The number checked, whatever digits it was typed with.
  const struct {
    const char* typed;
    const char* course;
    const char* speed;
  } numbers[] = {{"0045", "45", "45"}, {"0120", "120", "120"}, {"359.7", "0", "360"},
                 {"44.4", "44", "44"}, {"+7", "7", "7"}};
  for (const auto& n : numbers) {
    enter((std::string("H") + n.typed).c_str());
    EXPECT_STREQ(nav_state.demo_course_text, n.course) << n.typed;
    enter((std::string("K") + n.typed).c_str());
    EXPECT_STREQ(nav_state.demo_speed_text, n.speed) << n.typed;
  }
  enter("H90");
  for (const char* bad : {"H361", "H", "H/", "H-10", "K1000", "K/", "K-1"}) {
    set_prompt(PROMPT_COMMAND);
    enter(bad);
    EXPECT_EQ(prompt_type, PROMPT_BAD_ENTRY) << bad;
  }
  op_mode = NAV;
  set_prompt(PROMPT_COMMAND);
  enter("H180");
  EXPECT_STREQ(nav_state.demo_course_text, "90");
  EXPECT_EQ(prompt_type, PROMPT_COMMAND);
}

TEST_F(Interpreter, CdiRadialLeavesNoFrom) {
  std::strcpy(active_leg.from_ident, "OLD  ");
  enter("CRTWO");
  EXPECT_EQ(prompt_type, 17);
  enter("270");
  EXPECT_EQ(active_leg.from_ident[0], '\0');
  EXPECT_STREQ(active_leg.to_ident, "TWO  ");
  EXPECT_EQ(active_leg.obs_mode, 1);
  EXPECT_DOUBLE_EQ(active_leg.obs_course, 270);
  enter("CDTWO");
  EXPECT_STREQ(active_leg.from_ident, "@POS");
  EXPECT_EQ(active_leg.obs_mode, 0);
  EXPECT_NEAR(active_leg.leg_dist, 6, 0.01);
  enter("C");
  EXPECT_EQ(active_leg.to_ident[0], '\0');
}

TEST_F(Interpreter, VnavNeedsBothAngles) {
  vnav_target.vnav_active = true;
  settings.vnav_climb_angle = 0;
  settings.vnav_descent_angle = 3;
  enter("VDTWO");
  EXPECT_FALSE(vnav_target.vnav_active);
  EXPECT_EQ(prompt_type, PROMPT_COMMAND);
  settings.vnav_climb_angle = 3;
  enter("VDTWO");
  enter("501");
  EXPECT_EQ(prompt_type, PROMPT_BAD_ENTRY);
  set_prompt(PROMPT_COMMAND);
  enter("VDTWO");
  enter("50");
  enter("2");
  EXPECT_TRUE(vnav_target.vnav_active);
  EXPECT_DOUBLE_EQ(vnav_target.vnav_target_alt, 5000);
  EXPECT_DOUBLE_EQ(vnav_target.vnav_offset, 2);
}

}  // namespace

namespace {

// KABC (the first) with one runway: 09, a mile long, its threshold at 42 N 71 W.
class RunwayLines : public Interpreter {
 protected:
  void SetUp() override {
    Interpreter::SetUp();
    Waypoint kabc = record("KABC ", 18, 42.0, 71.0);
    kabc.runway_count = 1;
    kabc.first_runway = 1;
    std::uint8_t bytes[Waypoint::SIZE];
    encode_record(kabc, bytes);
    std::fseek(wp_file, 0, SEEK_SET);
    std::fwrite(bytes, 1, sizeof bytes, wp_file);
    std::fflush(wp_file);
    RunwayRecord runway;
    runway.length = 6076;
    runway.heading = 90;
    runway.lat = 42 * 36000;
    runway.lon = 71 * 36000;
    runway.designator = 9;
    std::uint8_t rwy[RunwayRecord::SIZE];
    encode_record(runway, rwy);
    std::ofstream(card / "rwy.db", std::ios::binary)
        .write(reinterpret_cast<char*>(rwy), sizeof rwy);
    settings.show_refline_status = 'Y';
    nav_state.lat = 42.0;
    nav_state.lon = 71.5;  // west of the field
    nav_state.track = 90;
    nav_state.map_track = 90;  // moving: the map is up the track
  }
  std::string status_after(const char* runway) {
    set_prompt(PROMPT_COMMAND);
    enter("RRKABC/");
    enter(runway);
    trace.clear();
    draw_ref_line(160, 199, nav_state.lat, nav_state.lon, nav_state.track);
    draw_ref_status();
    return trace.at(195, 315) + "|" + trace.at(187, 315);
  }
};

TEST_F(RunwayLines, EitherEndOfTheRunway) {
  EXPECT_EQ(status_after("09"), " 90  22.3nm|KABC   09");
  EXPECT_EQ(ref_line.rwy_selected, 1);
  EXPECT_EQ(status_after("27"), " 90  23.3nm|KABC   27");  // the far end
  EXPECT_EQ(ref_line.rwy_selected, -1);
  EXPECT_EQ(status_after("*"), "(none)|(none)");
  EXPECT_EQ(ref_line.ref_type, 'R');
  status_after("18");
  EXPECT_EQ(prompt_type, PROMPT_NO_DATA);
  EXPECT_EQ(ref_line.ref_type, ' ');
  set_prompt(PROMPT_COMMAND);
  enter("RIKABC/");
  enter("09");
  EXPECT_EQ(prompt_type, PROMPT_NO_DATA);  // no approach to it
}

bool lit(int row, int col) {
  const int offset = (row % 2 ? 8192 + (row - 1) / 2 * 80 : row / 2 * 80) + col / 8;
  return (gfx_frame_image()[offset] >> (7 - col % 8)) & 1;
}

TEST_F(PanelTest, HoldIsARacetrackOnTheTurnSide) {
  RefLine& r = ref_line;
  r.ref_type = 'H';
  r.ref_turn = 'R';
  r.ref_course = 90;
  r.ref_y = 100;
  r.ref_x = 200;
  // The fix about 9 nm north, on the aircraft's meridian, where north points up too.
  r.ref_lat = nav_state.lat + 0.15;
  r.ref_lon = nav_state.lon;
  gfx_set_clip(gfx_map_window());
  draw_ref_line(160, 199, nav_state.lat, nav_state.lon, 0);  // north up
  // 7.952 pixels a mile across, 6.6 down: the inbound leg runs 79 columns west of the
  // fix, the outbound leg 33 rows south of it.
  EXPECT_TRUE(lit(100, 160));
  EXPECT_FALSE(lit(100, 240));
  EXPECT_TRUE(lit(133, 160));
  EXPECT_FALSE(lit(67, 160));
}

TEST_F(Interpreter, TheEchoKeepsTheInterruptedClipWindow) {
  gfx_set_clip(gfx_map_window());
  gfx_save_clip();  // the main loop's slot
  const ClipWindow drawing{5, 6, 7, 8};
  gfx_set_clip(drawing);
  key('S');
  EXPECT_EQ(gfx_context, 0);
  EXPECT_EQ(clip_window.clip_top, 5);
  EXPECT_EQ(clip_window.clip_right, 8);
  EXPECT_EQ(trace.at(6, 442), "S");
  gfx_restore_clip();
  EXPECT_EQ(clip_window.clip_right, gfx_map_window().clip_right);
}

}  // namespace

namespace {

TEST_F(Interpreter, FigureMenuAndStoredChoices) {
  settings.declutter = 0x07E3;
  EXPECT_EQ(enter("A"), 1);
  EXPECT_EQ(settings.declutter, 0x03E3);
  popup_window(1, "CDI");
  EXPECT_EQ(enter("M"), 1);  // the menu off: its window emptied
  EXPECT_EQ(settings.declutter, 0x01E3);
  EXPECT_EQ(popup_line_count(), 0);
  // D and S go back to what CRV.MAP holds.
  write_declutter(0x0123);
  write_setting_text(settings_offset::AUTO_SCALE, 1, "1");
  EXPECT_EQ(enter("D"), 1);
  EXPECT_EQ(settings.declutter, 0x0123);
  settings.auto_scale = 0;
  EXPECT_EQ(enter("S"), 1);
  EXPECT_EQ(settings.auto_scale, 1);
  EXPECT_EQ(enter("S20"), 1);
  EXPECT_EQ(settings.auto_scale, 0);
  char stored[4];
  read_setting_text(settings_offset::MAP_SCALE, 3, stored);
  EXPECT_STREQ(stored, " 20");
}

}  // namespace
