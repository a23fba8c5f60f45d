// The E6B screens driven by keys: what they draw, what they show for their inputs, what
// they keep (the inputs for the next use, the planned TAS and wind), and their answers to
// inputs they cannot use.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "app/settings.h"
#include "link/nav_fix.h"
#include "nav/nav_state.h"
#include "platform/clock.h"
#include "support/fresh_program.h"
#include "support/test_host.h"
#include "tools/e6b_inputs.h"
#include "tools/tool_screens.h"
#include "ui/screen.h"

namespace {

// Notes the measurement's countdown as the screen shows it, while the demonstration
// aircraft flies.
class MovingHost : public TestHost {
 public:
  void idle() override {
    TestHost::idle();
    if (!moving_) return;
    const std::string row = screen_row(6);
    if (row.compare(4, 28, "Hold Heading & TAS Constant:") == 0 &&
        (countdown.empty() || countdown.back() != row.substr(33, 2)))
      countdown.push_back(row.substr(33, 2));
  }
  // The countdown texts shown while the measurement runs, in order.
  std::vector<std::string> countdown;

  // The demonstration aircraft flies from 40 N 100 W on 037 true at 136 kt.
  void start_moving() {
    moving_ = true;
    op_mode = DEMO;
    nav_state.lat = 40;
    nav_state.lon = 100;
    nav_state.fix_time = -1;
    std::strcpy(nav_state.demo_course_text, " 37");
    std::strcpy(nav_state.demo_speed_text, "136");
  }

 private:
  bool moving_ = false;
};

// A memory card with a fresh CRV.MAP as the working directory, and E6B inputs as at
// program start.
class E6bScreens : public FreshProgramTest {
 protected:
  void SetUp() override {
    FreshProgramTest::SetUp();
    char pattern[] = "/tmp/crv_e6b_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    card_ = pattern;
    previous_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(card_);
    std::ofstream(card_ / "CRV.MAP", std::ios::binary) << "6.2c" << std::string(394, ' ');
    set_video_mode(7);
  }
  void TearDown() override {
    abort_request = false;
    op_mode = NONE;
    std::filesystem::current_path(previous_dir_);
    std::filesystem::remove_all(card_);
  }

  // Runs a screen on the keys; every test gives the keys that end it.
  template <typename Screen>
  auto run(const std::string& keys, Screen screen) {
    host.type(keys);
    auto result = screen();
    EXPECT_EQ(host.keys_left(), 0u) << screen_text();
    return result;
  }
  int density(const std::string& keys, const char* prefix = "") {
    return run(keys, [prefix] { return density_altitude_screen(prefix); });
  }
  int tas(const std::string& keys, const char* prefix = "") {
    return run(keys, [prefix] { return tas_screen(prefix); });
  }
  void winds(const std::string& keys) { run(keys, [] { winds_aloft_screen(); return 0; }); }
  void times(const std::string& keys) { run(keys, [] { time_estimates_screen(); return 0; }); }
  void fuel(const std::string& keys) { run(keys, [] { fuel_burn_screen(); return 0; }); }
  void crosswind(const std::string& keys) { run(keys, [] { crosswind_screen(); return 0; }); }

  static std::string at(int row, int col, std::size_t count) {
    return screen_row(row).substr(static_cast<std::size_t>(col), count);
  }

  MovingHost host;
  std::filesystem::path card_, previous_dir_;
};

TEST_F(E6bScreens, DensityAltitudeOnAStandardDay) {
  EXPECT_EQ(density("15{Enter}000{Enter}2992{Enter}{Enter}", "TAS: "), 1);
  EXPECT_EQ(at(0, 9, 21), "TAS: Density Altitude");
  EXPECT_EQ(at(3, 10, 22), "Indicated Tmp. [15 ]\xF8" "C");
  EXPECT_EQ(at(5, 10, 23), "Indicated Alt. [000]00s");
  EXPECT_EQ(at(7, 10, 22), "Altimeter Set. [29.92]");
  EXPECT_EQ(at(9, 13, 13), "pALT        0");
  EXPECT_EQ(at(11, 13, 13), "dALT        0");
  EXPECT_DOUBLE_EQ(pressure_altitude, 0);
}

TEST_F(E6bScreens, DensityAltitudeKeepsItsInputsForTheNextUse) {
  density("-5{Enter}045{Enter}3012{Enter}{Enter}");
  EXPECT_EQ(at(9, 13, 13), "pALT     4300");
  const std::string first = screen_row(11);
  // Enter on every field takes the inputs as they were.
  EXPECT_EQ(density("{Enter}{Enter}{Enter}{Enter}"), 1);
  EXPECT_EQ(at(3, 26, 3), "-5 ");
  EXPECT_EQ(screen_row(11), first);
  EXPECT_STREQ(e6b_alt_text, "045");
}

TEST_F(E6bScreens, DensityAltitudeRefusesAShortAltimeterSetting) {
  EXPECT_EQ(density("15{Enter}000{Enter}299{Enter}{Enter}"), 0);
  EXPECT_EQ(at(7, 9, 16), "INVALID ALT SET.");
  EXPECT_EQ(density("{Esc}"), 0);
}

TEST_F(E6bScreens, TasAfterAStandardDayIsCloseToCas) {
  std::strcpy(e6b_temp_text, "15");
  pressure_altitude = 0;
  EXPECT_EQ(tas("100{Enter}{Enter}", "Winds Aloft: "), 1);
  EXPECT_EQ(at(0, 12, 16), "Winds Aloft: TAS");
  EXPECT_EQ(at(3, 15, 11), "CAS [100]kt");
  EXPECT_EQ(at(7, 13, 15), "TAS       100kt");
  EXPECT_EQ(at(9, 13, 16), "Mach        0.15");
  EXPECT_NEAR(settings.planned_tas, 99.8, 0.1);
}

TEST_F(E6bScreens, TasAtAltitudeIsStoredAsThePlannedTas) {
  std::strcpy(e6b_temp_text, "0");
  pressure_altitude = 10000;
  EXPECT_EQ(tas("150{Enter}{Enter}"), 1);
  EXPECT_EQ(at(7, 13, 15), "TAS       174kt");
  EXPECT_NEAR(settings.planned_tas, 174.3, 0.2);
  // The settings file is written only by the planned wind and TAS screen.
  std::ifstream in(card_ / "CRV.MAP", std::ios::binary);
  std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(file, "6.2c" + std::string(394, ' '));
}

TEST_F(E6bScreens, TasAboveTheModelAtmosphereShowsNoValue) {
  settings.planned_tas = 110;
  std::strcpy(e6b_temp_text, "15");
  pressure_altitude = 150000;
  EXPECT_EQ(tas("100{Enter}{Enter}"), 0);
  EXPECT_EQ(at(7, 13, 15), "TAS       ===kt");
  EXPECT_EQ(at(9, 13, 16), "Mach        ====");
  EXPECT_EQ(settings.planned_tas, 110);
}

TEST_F(E6bScreens, TasRefusesNoAirspeedAndKeepsThePlannedTas) {
  settings.planned_tas = 110;
  EXPECT_EQ(tas("000{Enter}{Enter}"), 0);
  EXPECT_EQ(at(5, 1, 11), "INVALID CAS");
  EXPECT_EQ(settings.planned_tas, 110);
}

TEST_F(E6bScreens, WindsAloftFromTypedGroundSpeedAndCourse) {
  settings.planned_tas = 120;
  nav_state.mag_var = 10;  // west: true = magnetic - 10
  winds("N{Enter}100{Enter}100{Enter}100{Enter}{Enter}");
  EXPECT_EQ(at(3, 6, 19), "Gyro Heading [100]\xF8");
  EXPECT_EQ(at(5, 12, 13), "Course [100]\xF8");
  EXPECT_EQ(at(7, 15, 11), "G/S [100]kt");
  EXPECT_EQ(at(9, 13, 15), "Wind Dir   90\xF8T");
  EXPECT_EQ(at(11, 13, 15), "Wind Spd   20kt");
  EXPECT_NEAR(settings.planned_wind_speed, 20, 1e-9);
  EXPECT_NEAR(settings.planned_wind_dir, 90, 1e-9);
}

TEST_F(E6bScreens, WindsAloftWithNoWindShowsACalm) {
  settings.planned_tas = 120;
  settings.planned_wind_dir = 200;
  winds("n{Enter}045{Enter}045{Enter}120{Enter}{Enter}");
  EXPECT_EQ(at(9, 13, 15), "Wind Dir    0\xF8T");
  EXPECT_EQ(at(11, 13, 15), "Wind Spd    0kt");
  EXPECT_EQ(settings.planned_wind_speed, 0);
  EXPECT_EQ(settings.planned_wind_dir, 0);
}

TEST_F(E6bScreens, WindsAloftMeasuresGroundSpeedAndCourseInFlight) {
  settings.planned_tas = 136;
  nav_state.mag_var = 5;
  host.start_moving();
  const std::int64_t started_ms = pal::dos_clock_ms();
  // Yes to the measurement; then heading 042 and the measured course and speed as they
  // are: flying the course made good at the TAS is a calm.
  winds("{Enter}042{Enter}{Enter}{Enter}{Enter}");
  EXPECT_GE(pal::dos_clock_ms() - started_ms, 9000);
  const std::vector<std::string> seconds_left = {"10", " 9", " 8", " 7", " 6", " 5",
                                                 " 4", " 3", " 2", " 1", " 0"};
  EXPECT_EQ(host.countdown, seconds_left);
  EXPECT_STREQ(e6b_gs_text, "136");
  EXPECT_STREQ(e6b_course_text, " 42");
  EXPECT_NEAR(settings.planned_wind_speed, 0, 1.0);
  EXPECT_EQ(at(11, 13, 15), "Wind Spd    0kt");
}

TEST_F(E6bScreens, WindsAloftAbandonedDuringTheMeasurementChangesNothing) {
  settings.planned_wind_speed = 15;
  std::strcpy(e6b_gs_text, "110");
  // No receiver answers; Esc ends the wait for it.
  winds("{Enter}{Esc}");
  EXPECT_STREQ(e6b_gs_text, "110");
  EXPECT_EQ(settings.planned_wind_speed, 15);
}

TEST_F(E6bScreens, WindsAloftRefusesNoGroundSpeed) {
  settings.planned_wind_speed = 15;
  winds("N{Enter}090{Enter}090{Enter}000{Enter}{Enter}");
  EXPECT_EQ(at(5, 1, 11), "INVALID G/S");
  EXPECT_EQ(settings.planned_wind_speed, 15);
}

TEST_F(E6bScreens, TimeEstimatesAcrossMidnightKeepTheEnrouteTime) {
  times("2345{Enter}100{Enter}150{Enter}{Enter}");
  EXPECT_EQ(at(3, 6, 18), "Start Time [23:45]");
  EXPECT_EQ(at(5, 13, 13), "G/S [100]  kt");
  EXPECT_EQ(at(9, 12, 16), "Enroute    01:30");
  EXPECT_EQ(at(11, 12, 16), "Arrival    01:15");
  EXPECT_STREQ(enroute_text, "0130");
}

TEST_F(E6bScreens, TimeEstimatesTakeAnHourTypedWithAPoint) {
  // "9." is 09; the inputs start empty each time.
  times("9.30{Enter}120{Enter}90{Enter}{Enter}");
  EXPECT_EQ(at(11, 12, 16), "Arrival    10:15");
  times("{Enter}{Enter}{Enter}{Enter}");
  EXPECT_EQ(at(5, 1, 11), "INVALID G/S");
  EXPECT_STREQ(enroute_text, "0045");
}

TEST_F(E6bScreens, TimeEstimatesBeyondFourDigitsShowNoTime) {
  std::strcpy(enroute_text, "0130");
  times("0600{Enter}099{Enter}9999{Enter}{Enter}");
  EXPECT_EQ(at(9, 12, 16), "Enroute    ==:==");
  EXPECT_EQ(at(11, 12, 16), "Arrival    ==:==");
  EXPECT_STREQ(enroute_text, "0130");
}

TEST_F(E6bScreens, FuelBurnOverTheLastEnrouteTime) {
  std::strcpy(enroute_text, "0200");
  fuel("{Enter}085{Enter}{Enter}");
  EXPECT_EQ(at(3, 6, 20), "Enroute Time [02:00]");
  EXPECT_EQ(at(5, 6, 19), "Fuel/Hour    [08.5]");
  EXPECT_EQ(at(7, 12, 15), "Fuel Burn  17.0");
  fuel("0130{Enter}{Enter}{Enter}");
  EXPECT_EQ(at(7, 12, 15), "Fuel Burn  12.8");
}

TEST_F(E6bScreens, FuelBurnRefusesARateOfFewerThanThreeDigits) {
  fuel("0200{Enter}85{Enter}{Enter}");
  EXPECT_EQ(at(3, 1, 11), "INVALID FPH");
}

TEST_F(E6bScreens, CrosswindOnARunway) {
  crosswind("270{Enter}20{Enter}240{Enter}{Enter}");
  EXPECT_EQ(at(3, 8, 17), "Wind From [270] \xF8");
  EXPECT_EQ(at(7, 3, 22), "Runway Heading [240] \xF8");
  EXPECT_EQ(at(9, 9, 17), "Headwind   17  kt");
  EXPECT_EQ(at(11, 8, 18), "Crosswind   10  kt");
  crosswind("090{Enter}000{Enter}240{Enter}{Enter}");
  EXPECT_EQ(at(5, 1, 13), "INVALID SPEED");
}

}  // namespace
