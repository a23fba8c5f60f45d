// The navigation update: a fix into the navigation state, the take-off and landing
// detection with its settings writes, the position history and average speed, the
// demonstration step, and Esc during the wait.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/program_state.h"
#include "app/settings.h"
#include "link/nav_fix.h"
#include "link/serial.h"
#include "link/test_source.h"
#include "map/keyboard_handler.h"
#include "nav/geodesy.h"
#include "nav/nav_state.h"
#include "nav/nav_update.h"
#include "platform/profile.h"
#include "platform/uart.h"
#include "support/fresh_program.h"
#include "support/program_run.h"
#include "ui/screen.h"

namespace {

// A card with a blank CRV.MAP in the working directory, a text screen and a receiver.
class NavUpdate : public FreshProgramTest {
 protected:
  void SetUp() override {
    FreshProgramTest::SetUp();
    old_dir = std::filesystem::current_path();
    std::filesystem::current_path(card.path());
    write_file(card / "CRV.MAP", std::string(398, ' '));
    settings.nav_interface = '1';
    settings.map_scale = 30;
    settings.target_only_scale_saved = 70;
    op_mode = NAV;
    set_video_mode(machine().text_mode);
    serial_configure();
  }
  void TearDown() override {
    if (serial_active) serial_stop();
    pal::uart_set_source(nullptr);
    std::filesystem::current_path(old_dir);
  }
  std::string crv_map(long offset, std::size_t width) const {
    return read_file(card / "CRV.MAP").substr(static_cast<std::size_t>(offset), width);
  }
  // One fix of the given texts through the whole cycle.
  void update_with(const std::string& lat, const std::string& lon, const char* speed, const char* track,
                   const char* variation) {
    ++second;
    use_stream(nmea("GPRMC,1200" + std::to_string(10 + second) + ",A," + lat + "," + lon + "," + speed + "," + track + ",150625," + variation));
    host.arm(20000);
    nav_update();
    host.disarm();
  }

  TempDir card;
  std::filesystem::path old_dir;
  DeadlineHost host;
  int second = 0;
};

TEST_F(NavUpdate, TurnsTheTextsIntoNumbers) {
  update_with("3330.15,S", "00830.00,E", "051.9", "360.0", "012.0,E");
  ASSERT_FALSE(abort_request);
  EXPECT_NEAR(nav_state.lat, -33.5025, 1e-9);
  EXPECT_NEAR(nav_state.lon, -8.5, 1e-9);
  EXPECT_EQ(nav_state.mag_var, -12);
  EXPECT_EQ(nav_state.ground_speed, 51.0);
  EXPECT_EQ(nav_state.track, 0.0) << "a reported 360 is 0";
  EXPECT_EQ(nav_state.fix_time, 43211);
  update_with("4807.04,N", "01131.00,W", "010.0", "359.0", "005.0,W");
  EXPECT_EQ(nav_state.track, 359.0);
  EXPECT_EQ(nav_state.mag_var, 5);
  EXPECT_NEAR(nav_state.lon, 11 + 31.0 / 60, 1e-9);
}

// The map's up direction: the receiver's track from TRACK_HOLD_SPEED_KT up, below it the
// last such track (the first fix's when there is none yet); the receiver's track itself is
// always taken.
TEST_F(NavUpdate, BelowTheHoldSpeedTheMapKeepsTheLastTrackFlown) {
  struct Step {
    const char* speed;
    const char* track;
    double map_track;
  } steps[] = {
      {"001.0", "123.0", 123.0},  // nothing flown yet
      {"000.0", "047.0", 123.0},  {"006.0", "270.0", 270.0}, {"002.0", "301.0", 270.0},
      {"000.4", "012.0", 270.0},  {"003.0", "095.0", 95.0},  {"120.0", "359.0", 359.0},
  };
  for (const Step& s : steps) {
    update_with("4807.04,N", "01131.00,E", s.speed, s.track, ",");
    ASSERT_FALSE(abort_request);
    EXPECT_EQ(nav_state.track, std::atof(s.track)) << s.speed << " kt";
    EXPECT_EQ(nav_state.map_track, s.map_track) << s.speed << " kt, " << s.track;
  }
  // The demonstration course is exact: the map takes it at any speed.
  op_mode = DEMO;
  std::strcpy(nav_state.demo_course_text, "090");
  std::strcpy(nav_state.demo_speed_text, "0");
  nav_update();
  EXPECT_EQ(nav_state.map_track, 90.0);
}

// An Apollo track is sent magnetic and made true by the variation, past 359 or below 0:
// the navigation state holds it within the circle.
TEST_F(NavUpdate, ApolloTrackIsReducedIntoTheCircle) {
  settings.nav_interface = '5';
  serial_configure();
  for (const auto& [block, track] : {std::pair<const char*, double>{"C350\rD022\rQE15", 5.0},
                                     {"C005\rD022\rQW15", 350.0}, {"C360\rD022\rQE00", 0.0}}) {
    use_stream(std::string("\x02" "AN 48 0704\rBE 011 3100\r") + block + "\r\x03");
    host.arm(20000);
    nav_update();
    host.disarm();
    ASSERT_FALSE(abort_request);
    EXPECT_EQ(nav_state.track, track) << block;
  }
}

TEST_F(NavUpdate, EscDuringTheWaitChangesNothing) {
  nav_state.lat = 12.5;
  nav_state.fix_time = 77;
  host.arm(1000);  // Esc, as the keyboard handler sets it
  nav_update();
  EXPECT_TRUE(abort_request);
  EXPECT_EQ(nav_state.lat, 12.5);
  EXPECT_EQ(nav_state.fix_time, 77);
  EXPECT_EQ(keyboard_hooked, 0) << "hooked for the wait only";
  EXPECT_FALSE(pal::keyboard_is_hooked());
}

TEST_F(NavUpdate, AnInstalledHandlerStaysInstalled) {
  hook_keyboard();
  host.arm(1000);
  nav_update();
  EXPECT_EQ(keyboard_hooked, 1);
  unhook_keyboard();
}

struct EventCase {
  const char* name;
  std::vector<double> speeds;
  bool takeoff;
  bool landing;
};

// Speeds of consecutive fixes from the ground.
const EventCase EVENTS[] = {
    {"ThreeFastFixes", {51, 51, 51}, true, false},
    {"SlowFixRestartsTheCount", {51, 51, 50, 51, 51}, false, false},
    {"SlowFixThenThreeFast", {51, 51, 50, 51, 51, 51}, true, false},
    {"FastFixRestartsTheLanding", {51, 51, 51, 40, 60, 40, 40}, true, false},
    {"LandingOnTheThirdSlowInARow", {51, 51, 51, 40, 60, 40, 40, 40}, true, true},
    {"NoSecondTakeoffAfterLanding", {51, 51, 51, 40, 40, 40, 90, 90, 90, 90}, true, true},
};

class Events : public NavUpdate, public ::testing::WithParamInterface<EventCase> {};

TEST_P(Events, AreDetectedAndWritten) {
  const EventCase& c = GetParam();
  std::strcpy(nav_state.nearest_airport, "EDDM ");
  int takeoffs = 0, landings = 0;
  for (double speed : c.speeds) {
    const std::int16_t before_takeoff = settings.takeoff_state, before_landing = settings.landing_state;
    nav_state.ground_speed = speed;
    detect_takeoff_landing();
    takeoffs += before_takeoff < EVENT_FIXES && settings.takeoff_state == EVENT_FIXES;
    landings += before_landing < EVENT_FIXES && settings.landing_state == EVENT_FIXES;
  }
  EXPECT_EQ(takeoffs, c.takeoff ? 1 : 0);
  EXPECT_EQ(landings, c.landing ? 1 : 0);
  // The clock stands at 12:00 on 5 March 1995.
  if (c.takeoff) {
    EXPECT_STREQ(settings.auto_takeoff_time, "1200");
    EXPECT_EQ(crv_map(settings_offset::AUTO_DEPARTURE, 5), "EDDM ");
    EXPECT_EQ(crv_map(settings_offset::AUTO_LOG_DATE, 8), "19950305");
  }
  EXPECT_EQ(crv_map(settings_offset::AUTO_TAKEOFF, 8), c.landing ? "12001200" : c.takeoff ? "1200    " : "        ");
  EXPECT_EQ(crv_map(settings_offset::AUTO_ARRIVAL, 5), c.landing ? "EDDM " : "     ");
}

INSTANTIATE_TEST_SUITE_P(TakeoffLanding, Events, ::testing::ValuesIn(EVENTS),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(NavUpdate, TakeoffClearsAStoredLandingTime) {
  write_setting_text(settings_offset::AUTO_TAKEOFF, 8, "09001000");
  for (int i = 0; i < 3; ++i) {
    nav_state.ground_speed = 80;
    detect_takeoff_landing();
  }
  EXPECT_EQ(crv_map(settings_offset::AUTO_TAKEOFF, 8), "1200    ");
}

// Fixes a minute apart flying north at 120 kt.
void history_fix(int minute) {
  nav_state.lat = 48.0 + minute * 2.0 / 60.0;
  nav_state.lon = -11.5;
  nav_state.fix_time = 43200 + minute * 60;
  update_position_history();
}

TEST_F(NavUpdate, AverageSpeedOnceTheHistoryIsFull) {
  for (int minute = 0; minute < 4; ++minute) {
    history_fix(minute);
    EXPECT_EQ(nav_state.avg_ground_speed, 0) << "entry " << minute + 1;
  }
  history_fix(4);
  EXPECT_NEAR(nav_state.avg_ground_speed, 120.0, 0.5);
  history_fix(5);
  EXPECT_NEAR(nav_state.avg_ground_speed, 120.0, 0.5) << "over the ring's span";
  EXPECT_EQ(nav_state.history_next, 1);
}

TEST_F(NavUpdate, HistoryKeepsEntriesAMinuteApart) {
  history_fix(0);
  nav_state.fix_time += 59;
  update_position_history();
  EXPECT_EQ(nav_state.history_next, 1);
  EXPECT_EQ(nav_state.history_last_time, 43200);
  nav_state.fix_time += 1;
  update_position_history();
  EXPECT_EQ(nav_state.history_next, 2);
}

TEST_F(NavUpdate, AnEntryOnTheEquatorCountsAsEmpty) {
  for (int minute = 0; minute < 5; ++minute) history_fix(minute);
  nav_state.history[nav_state.history_next].lat = 0.0;
  history_fix(4);  // within the minute: nothing stored, the oldest slot is "empty"
  EXPECT_EQ(nav_state.avg_ground_speed, 0);
}

TEST_F(NavUpdate, EmptyingTheHistory) {
  for (int minute = 0; minute < 3; ++minute) history_fix(minute);
  empty_position_history();
  EXPECT_EQ(nav_state.history_next, 0);
  EXPECT_EQ(nav_state.history_last_time, 0);
  for (const HistoryEntry& entry : nav_state.history) EXPECT_EQ(entry.lat, 0.0);
}

TEST_F(NavUpdate, DemonstrationAt120KnotsMovesOneMileIn30Seconds) {
  op_mode = DEMO;
  std::strcpy(nav_state.demo_course_text, "045");
  std::strcpy(nav_state.demo_speed_text, "120");
  nav_state.lat = 48.0;
  nav_state.lon = -11.5;
  nav_state.fix_time = -1;
  nav_update();
  EXPECT_EQ(nav_state.lat, 48.0);
  EXPECT_EQ(nav_state.fix_time, clock_seconds());
  host.advance_ms(30000);
  nav_update();
  EXPECT_NEAR(nav_state.lat, 48.0 + 1.0 / 60 * std::cos(45 / DEG_PER_RAD), 1e-6);
  double dist_nm = 0, brg_deg = 0;
  gc_dist_brg(48.0, -11.5, nav_state.lat, nav_state.lon, dist_nm, brg_deg, 9999);
  EXPECT_NEAR(dist_nm, 1.0, 0.005);
  EXPECT_NEAR(brg_deg, 45.0, 0.5);
  EXPECT_EQ(nav_state.track, 45.0);
  EXPECT_EQ(nav_state.ground_speed, 120.0);
  // Within a second the aircraft does not move.
  const double lat = nav_state.lat;
  host.advance_ms(900);
  nav_update();
  EXPECT_EQ(nav_state.lat, lat);
  EXPECT_EQ(nav_state.history_next, 0) << "no history in demonstration mode";
}

}  // namespace
