// Airspace alerts in the running programs, headless: a crafted receiver capture flown
// towards a restricted area (the popup's text when the last fix is drawn, the vertical
// limits with and without GGA's altitude), acknowledgement in DEMO mode, no alert from an
// airspace behind, the alert time command, and a database without alert.db.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "map/map_program.h"
#include "map/panel_layout.h"
#include "platform/profile.h"
#include "support/every_machine.h"
#include "support/terminal_program.h"

namespace {

// The popup window's lines as last drawn before snap `snap`, on this machine's screen.
std::vector<std::string> popup_before(const std::string& transcript, std::size_t snap) {
  const PanelLayout& p = panel_layout();
  std::vector<std::string> lines;
  for (const TracedText& t : traced_before(transcript, snap)) {
    if (t.mode != 1 || t.col >= p.popup_right || t.row < p.popup_first_row) continue;
    const int k = (t.row - p.popup_first_row) / p.line_pitch;
    if ((t.row - p.popup_first_row) % p.line_pitch != 0) continue;
    if (k == 0) lines.clear();
    if (static_cast<std::size_t>(k) == lines.size()) lines.push_back(t.text);
  }
  return lines;
}

std::string nmea(const std::string& body) {
  unsigned sum = 0;
  for (const char c : body) sum ^= static_cast<unsigned char>(c);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
  return "$" + body + tail;
}

// ddmm.mmmm of a latitude or dddmm.mmmm of a longitude.
std::string minutes_text(double deg, int degree_digits) {
  const int whole = static_cast<int>(deg);
  char text[32];
  std::snprintf(text, sizeof text, "%0*d%07.4f", degree_digits, whole, (deg - whole) * 60.0);
  return text;
}

constexpr double FLIGHT_LAT = 42.0, EDGE_LON_W = 71.0, SPEED_KT = 120;
// A flight east along 42 N at 120 kt, one fix a second (GGA, then RMC), towards the west
// edge of R-6714 at 71 W; the last fix is `last_nm` from it. No GGA when `altitude_m` is
// below 0.
std::string eastbound_capture(int fixes, double last_nm, double altitude_m) {
  std::string capture;
  const double nm_per_deg_lon = 60.0 * std::cos(FLIGHT_LAT * 3.14159265358979 / 180.0);
  for (int k = 0; k < fixes; ++k) {
    const double nm = last_nm + (fixes - 1 - k) * SPEED_KT / 3600.0;
    const double lon_w = EDGE_LON_W + nm / nm_per_deg_lon;
    char time[16];
    std::snprintf(time, sizeof time, "12%02d%02d", k / 60, k % 60);
    const std::string pos = minutes_text(FLIGHT_LAT, 2) + ",N," + minutes_text(lon_w, 3) + ",W";
    if (altitude_m >= 0) {
      char alt[32];
      std::snprintf(alt, sizeof alt, "%.1f", altitude_m);
      capture += nmea("GPGGA," + std::string(time) + "," + pos + ",1,08,0.9," + alt + ",M,-33.0,M,,");
    }
    capture += nmea("GPRMC," + std::string(time) + ",A," + pos + ",120.0,090.0,050395,,,A");
  }
  return capture;
}

// The test world with R-6714 alone as its airspace: SFC to FL180, a box from 71 W to
// 70:50 W, 41:55 N to 42:05 N.
const std::filesystem::path& restricted_database() {
  static TempDir dir;
  static const std::filesystem::path db = dir / "db";
  static bool built = false;
  if (!built) {
    write_file(dir / "r6714.txt",
               "AC R\nAN R-6714\nAL SFC\nAH FL180\nDP 42:05:00 N 071:00:00 W\nDP 42:05:00 N 070:50:00 W\n"
               "DP 41:55:00 N 070:50:00 W\nDP 41:55:00 N 071:00:00 W\n");
    build_database(CRV_FIXTURES_DIR, "41.5,-71.5,42.5,-70.5", db, {"--airspace", (dir / "r6714.txt").string()});
    built = true;
  }
  return db;
}

const std::vector<std::string> MENU_START = {"AIRPLANE SYM", "CDI"};
std::vector<std::string> first_two(std::vector<std::string> lines) {
  if (lines.size() > 2) lines.resize(2);
  return lines;
}

// Through the receiver: on the verification screen, then map mode until the capture has
// been read (60 fixes of 150 bytes at 480 bytes a second) and the last fix is drawn.
ProgramRun fly_capture(MapProgram& p, const std::string& capture, const std::string& program) {
  write_file(p.card / "flight.nmea", capture);
  return p.run("on{wait 1}{Esc}{Esc}m{wait 1}{snap}{wait 30}{snap}{Esc}{wait 1}n{Esc}{Esc}", program,
               {"--serial", "file:" + (p.card / "flight.nmea").string()});
}

class AirspaceAlertFlight : public EveryMachineTest {};

// 3.35 nm from the edge at 120 kt: in 100.5 seconds, "1:40". Early in the flight the
// entry is more than the two minutes of the default alert time away: the menu shows.
TEST_P(AirspaceAlertFlight, TheRestrictedAreaAheadIsToldWithItsTimeToEntry) {
  MapProgram p(restricted_database());
  p.alert_minutes("");  // no CORVANE.CFG: two minutes
  const ProgramRun r = fly_capture(p, eastbound_capture(60, 3.35, 1500.0), machine().program);
  ASSERT_GE(r.snaps.size(), 3u) << r.transcript;
  EXPECT_EQ(first_two(popup_before(r.transcript, 0)), MENU_START) << r.transcript;
  const std::vector<std::string> alert = {"RESTRICTED IN 1:40", "R-6714", "SFC-FL180", "SPACE TO ACKNOWLEDGE"};
  EXPECT_EQ(popup_before(r.transcript, 1), alert) << r.transcript;
}

// Flown on across the edge: half a mile inside at the last fix.
TEST_P(AirspaceAlertFlight, InsideTheRestrictedAreaTheAlertSaysSo) {
  MapProgram p(restricted_database());
  p.alert_minutes("2");
  const ProgramRun r = fly_capture(p, eastbound_capture(60, -0.5, 1500.0), machine().program);
  ASSERT_GE(r.snaps.size(), 3u) << r.transcript;
  const std::vector<std::string> alert = {"INSIDE RESTRICTED", "R-6714", "SFC-FL180", "SPACE TO ACKNOWLEDGE"};
  EXPECT_EQ(popup_before(r.transcript, 1), alert) << r.transcript;
}

INSTANTIATE_EVERY_MACHINE(AirspaceAlertFlight);

// Above the ceiling by GGA's altitude no alert; without GGA the alert is lateral.
TEST(AirspaceAlertFlight, TheCeilingCountsWhenTheReceiverGivesAnAltitude) {
  {
    MapProgram p(restricted_database());
    p.alert_minutes("2");
    const ProgramRun r = fly_capture(p, eastbound_capture(60, 3.35, 5800.0), "crvpc");  // 19,029 ft
    ASSERT_GE(r.snaps.size(), 3u) << r.transcript;
    EXPECT_EQ(first_two(popup_before(r.transcript, 1)), MENU_START) << r.transcript;
  }
  {
    MapProgram p(restricted_database());
    p.alert_minutes("2");
    const ProgramRun r = fly_capture(p, eastbound_capture(60, 3.35, -1), "crvpc");
    ASSERT_GE(r.snaps.size(), 3u) << r.transcript;
    EXPECT_EQ(first_two(popup_before(r.transcript, 1)),
              (std::vector<std::string>{"RESTRICTED IN 1:40", "R-6714"}));
  }
}

class AirspaceAlertDemo : public EveryMachineTest {};

// KTWR of the test world lies in the class D circle and in the class B's 15 nm shelf:
// Space silences the first alert, then the second; flown out of the circle and back
// towards it, its alert comes again, while the class B, never left, stays silent.
TEST_P(AirspaceAlertDemo, SpaceSilencesAnAirspaceUntilItHasBeenLeft) {
  MapProgram p;
  p.alert_minutes("2");
  const ProgramRun r = p.run(MapProgram::demo_keys("KTWR", "090", "300") +
                                 "{wait 2}{snap}{Space}{wait 2}{snap}{Space}{wait 2}{snap}{wait 60}{snap}"
                                 "H270{Enter}{wait 3}{snap}{Esc}{Esc}",
                             machine().program);
  ASSERT_GE(r.snaps.size(), 6u) << r.transcript;
  EXPECT_EQ(popup_before(r.transcript, 0),
            (std::vector<std::string>{"INSIDE CLASS D", "CIRCLE-TEST", "SFC-2500 FT MSL", "SPACE TO ACKNOWLEDGE"}));
  EXPECT_EQ(first_two(popup_before(r.transcript, 1)),
            (std::vector<std::string>{"INSIDE CLASS B", "BOSTON-CLASS-B-TEST"}));
  EXPECT_EQ(first_two(popup_before(r.transcript, 2)), MENU_START);
  EXPECT_EQ(first_two(popup_before(r.transcript, 3)), MENU_START);
  const std::vector<std::string> back = popup_before(r.transcript, 4);
  ASSERT_FALSE(back.empty());
  EXPECT_EQ(back[0].rfind("CLASS D IN 0:", 0), 0u) << back[0];
}

INSTANTIATE_EVERY_MACHINE(AirspaceAlertDemo);

// From ZULU1 the danger area lies south-east: flying away from it (315) nothing is told;
// turned towards it (135), it is.
TEST(AirspaceAlertDemo, NoAlertFromAnAirspaceBehind) {
  MapProgram p;
  p.alert_minutes("2");
  const ProgramRun r =
      p.run(MapProgram::demo_keys("ZULU1", "315", "120") + "{wait 3}{snap}{wait 20}{snap}H135{Enter}{wait 3}{snap}{Esc}{Esc}");
  ASSERT_GE(r.snaps.size(), 4u) << r.transcript;
  EXPECT_EQ(first_two(popup_before(r.transcript, 0)), MENU_START);
  EXPECT_EQ(first_two(popup_before(r.transcript, 1)), MENU_START);
  const std::vector<std::string> ahead = popup_before(r.transcript, 2);
  ASSERT_EQ(ahead.size(), 4u) << r.transcript;
  EXPECT_EQ(ahead[0].rfind("DANGER IN ", 0), 0u) << ahead[0];
  EXPECT_EQ(ahead[1], "POLYGON-TEST");
}

// With the command menu off, an alert that ends while the strip shows an error is taken
// off the map all the same, and nothing is drawn over the error's window after it.
TEST(AirspaceAlertDemo, AnAlertThatEndsBehindAnErrorPromptLeavesNoLinesBehind) {
  MapProgram p;
  p.alert_minutes("2");
  p.settings_at(345, "\xE3\x05");  // the first run's declutter word without the menu
  const ProgramRun r = p.run(MapProgram::demo_keys("ZULU1", "135", "999") +
                             "{wait 2}{snap}S1{Enter}{wait 60}{snap}{wait 2}{snap}{Esc}{wait 2}{snap}{Esc}{Esc}");
  ASSERT_GE(r.snaps.size(), 5u) << r.transcript;
  EXPECT_EQ(popup_before(r.transcript, 0).at(0).rfind("DANGER IN ", 0), 0u);
  EXPECT_TRUE(popup_before(r.transcript, 2).empty()) << r.transcript;  // the danger area left behind
  EXPECT_TRUE(popup_before(r.transcript, 3).empty());
}

// W5 stores five minutes in CORVANE.CFG, W11 is a bad entry, W0 switches alerts off (KTWR
// tells nothing then).
TEST(AirspaceAlertDemo, TheAlertTimeIsSetOnTheStripAndKept) {
  MapProgram p;
  p.alert_minutes("");
  const ProgramRun r = p.run(MapProgram::demo_keys("KTWR", "090", "120") +
                             "{wait 2}W5{Enter}{wait 2}W11{Enter}{wait 2}{snap}{Esc}W0{Enter}{wait 3}{snap}{Esc}{Esc}");
  ASSERT_GE(r.snaps.size(), 3u) << r.transcript;
  bool bad_entry = false;
  for (const TracedText& t : traced_before(r.transcript, 0)) bad_entry = bad_entry || t.text == "==BAD ENTRY==";
  EXPECT_TRUE(bad_entry);
  EXPECT_EQ(first_two(popup_before(r.transcript, 1)), MENU_START);
  EXPECT_EQ(read_file(p.card / "CORVANE.CFG"), "ALERT_MINUTES=0\n");
}

// Without alert.db the map runs as before, nothing of the alerts over it; the pilot at a
// terminal is told once, after the program has given the screen back, that they were off.
TEST(AirspaceAlertDemo, ADatabaseWithoutTheAlertFileRunsAsBeforeAndTellsThePilotOnce) {
  MapProgram p;
  p.alert_minutes("");
  std::filesystem::remove(p.card / "alert.db");
  const ProgramRun r = p.run(MapProgram::demo_keys("KTWR", "090", "120") +
                             "{wait 2}{snap}{wait 12}{snap}{Esc}{wait 1}m{wait 2}{snap}{Esc}{Esc}");
  ASSERT_GE(r.snaps.size(), 4u) << r.transcript;
  for (std::size_t snap = 0; snap < 3; ++snap) EXPECT_EQ(first_two(popup_before(r.transcript, snap)), MENU_START);
  EXPECT_EQ(r.errors.find("alerts"), std::string::npos) << r.errors;  // a headless run is not told

  const winsize size{40, 120, 0, 0};
  const auto [child, terminal] = start_on_terminal(
      "crvpc", "xterm", {"--frontend", "tty", "--dir", p.card.path().string(), "--program-dir", p.card.path().string()},
      &size);
  ASSERT_GE(child, 0);
  std::string shown;
  // Title, no stored plan, the demonstration aircraft at KTWR, the map twice, then leave.
  for (const char* keys : {"\r", "n", "od", "KTWR\r", "090\r", "120\r", "\x1b", "m", "\x1b", "m", "\x1b", "\x1b", "\r"}) {
    read_terminal_for(terminal, 500, shown);
    ASSERT_GT(::write(terminal, keys, std::strlen(keys)), 0);
  }
  // Until the program has ended (a loaded machine only makes this longer).
  int status = 0;
  pid_t ended = 0;
  for (int waited_ms = 0; ended == 0 && waited_ms < 60000; waited_ms += 200) {
    read_terminal_for(terminal, 200, shown);
    ended = ::waitpid(child, &status, WNOHANG);
  }
  read_terminal_for(terminal, 200, shown);
  ::close(terminal);
  if (ended == 0) ended = ::waitpid(child, &status, 0);
  ASSERT_EQ(ended, child);
  EXPECT_TRUE(told_once_after_the_screen(shown, "crvpc: the airspace alerts were off: the database has no alert.db"));
}

}  // namespace
