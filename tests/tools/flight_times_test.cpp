// Durations between block times, hours and tenths, the automatic times and their
// detection states, and the FLIGHT TIMES screen with what it writes to CRV.MAP.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/settings.h"
#include "support/test_host.h"
#include "tools/flight_times.h"
#include "tools/tool_screens.h"
#include "ui/screen.h"

namespace {

struct ElapsedCase {
  const char* start;
  const char* end;
  int minutes;
};

TEST(ElapsedMinutes, BetweenTimesOfDay) {
  const ElapsedCase cases[] = {
      {"0945", "1112", 87},
      {"2350", "0020", 30},  // across midnight
      {"1200", "1200", 0},
      {"0000", "2359", 1439},
      {"09:45", "11:12", 87},  // the displayed form
      {"0945", "11:12", 87},
      {"    ", "0130", 90},  // blanks are 00:00
      {"", "", 0},
      {" 945", "1000", 15},  // " 9" is 9 hours
  };
  for (const ElapsedCase& c : cases)
    EXPECT_EQ(elapsed_minutes(c.start, c.end), c.minutes) << c.start << " to " << c.end;
}

TEST(ElapsedMinutes, TextThatIsNoTimeStaysWithinADay) {
  for (const char* junk : {"99", "9999", "-5", "ab", "2460"}) {
    const int minutes = elapsed_minutes(junk, "0000");
    EXPECT_GE(minutes, 0) << junk;
    EXPECT_LE(minutes, 1439) << junk;
  }
}

struct TenthsCase {
  int minutes, hours, tenths;
};

TEST(HoursTenths, RoundsThreeMinutesIntoATenthUp) {
  const TenthsCase cases[] = {
      {0, 0, 0},   {2, 0, 0},    {3, 0, 1},    {5, 0, 1},     {6, 0, 1},  {8, 0, 1},
      {9, 0, 2},   {57, 1, 0},   {59, 1, 0},   {60, 1, 0},    {87, 1, 5}, {90, 1, 5},
      {135, 2, 3}, {630, 10, 5}, {1439, 24, 0},
  };
  for (const TenthsCase& c : cases) {
    std::int16_t hours = -1, tenths = -1;
    hours_tenths(c.minutes, hours, tenths);
    EXPECT_EQ(hours, c.hours) << c.minutes << " min";
    EXPECT_EQ(tenths, c.tenths) << c.minutes << " min";
  }
}

struct AutoCase {
  const char* takeoff;
  const char* landing;
  const char* takeoff_after;
  const char* landing_after;
  int takeoff_state, landing_state;
};

TEST(SettleAutoTimes, LandingNeedsATakeoff) {
  const AutoCase cases[] = {
      {"1005", "1120", "1005", "1120", 3, 3},
      {"1005", "", "1005", "", 3, 0},
      {"", "1120", "", "", 0, 0},  // a landing alone is dropped
      {"", "", "", "", 0, 0},
      {"    ", "1120", "", "", 0, 0},
      {" 100", "    ", "100", "", 3, 0},
  };
  for (const AutoCase& c : cases) {
    std::strcpy(settings.auto_takeoff_time, c.takeoff);
    std::strcpy(settings.auto_landing_time, c.landing);
    settings.takeoff_state = 2;
    settings.landing_state = 2;
    settle_auto_times();
    EXPECT_STREQ(settings.auto_takeoff_time, c.takeoff_after) << c.takeoff << "/" << c.landing;
    EXPECT_STREQ(settings.auto_landing_time, c.landing_after) << c.takeoff << "/" << c.landing;
    EXPECT_EQ(settings.takeoff_state, c.takeoff_state) << c.takeoff << "/" << c.landing;
    EXPECT_EQ(settings.landing_state, c.landing_state) << c.takeoff << "/" << c.landing;
  }
}

// A memory card whose CRV.MAP holds the given block times and automatic times.
class FlightTimesScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/crv_times_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    card_ = pattern;
    previous_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(card_);
    card_with("", "");
    set_video_mode(7);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_dir_);
    std::filesystem::remove_all(card_);
  }

  // `block` is the 16 characters from offset 4, `automatic` the 8 from offset 28; the
  // automatic times are loaded into memory as start-up loads them.
  void card_with(const std::string& block, const std::string& automatic) {
    std::string file = "6.2c" + std::string(394, ' ');
    file.replace(4, block.size(), block);
    file.replace(28, automatic.size(), automatic);
    std::ofstream(card_ / "CRV.MAP", std::ios::binary) << file;
    std::snprintf(settings.auto_takeoff_time, 5, "%.4s", (automatic + "        ").c_str());
    std::snprintf(settings.auto_landing_time, 5, "%.4s", (automatic + "        ").c_str() + 4);
    settle_auto_times();
  }
  std::string settings_file() const {
    std::ifstream in(card_ / "CRV.MAP", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Runs the screen on keys that end it.
  void run(const std::string& keys) {
    host.type(keys);
    flight_times_screen();
    EXPECT_EQ(host.keys_left(), 0u) << screen_text();
  }
  static std::string at(int row, int col, std::size_t count) {
    return screen_row(row).substr(static_cast<std::size_t>(col), count);
  }

  TestHost host;
  std::filesystem::path card_, previous_dir_;
};

TEST_F(FlightTimesScreen, ShowsTheStoredTimesInTwoColumns) {
  card_with("0915094511121130", "0948    ");
  host.type("{Esc}");
  flight_times_screen();
  EXPECT_EQ(at(0, 14, 12), "FLIGHT TIMES");
  EXPECT_EQ(at(3, 5, 20), "ENGINE START [09:15]");
  EXPECT_EQ(at(5, 9, 29), "TAKE-OFF [09:45] AUTO [09:48]");
  EXPECT_EQ(at(7, 13, 25), "LAND [11:12] AUTO [  :  ]");
  EXPECT_EQ(at(9, 7, 18), "ENGINE OFF [11:30]");
}

TEST_F(FlightTimesScreen, EnterShowsAirAndFlightTimeAndStoresTheTimes) {
  run("0915{Enter}0945{Enter}1112{Enter}1130{Enter}0947{Enter}1110{Enter}{Enter}");
  EXPECT_EQ(at(3, 3, 33), "Air Time   : 09:45 to 11:12 = 1.5");
  EXPECT_EQ(at(5, 3, 33), "Flight Time: 09:15 to 11:30 = 2.3");
  const std::string file = settings_file();
  EXPECT_EQ(file.substr(0, 36), "6.2c0915094511121130        09471110");
  EXPECT_EQ(file.size(), 398u);
  EXPECT_EQ(settings.takeoff_state, 3);
  EXPECT_EQ(settings.landing_state, 3);
}

TEST_F(FlightTimesScreen, AcrossMidnightAndTenHoursOrMore) {
  card_with("0600235000201630", "");
  run("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}");
  EXPECT_EQ(at(3, 3, 33), "Air Time   : 23:50 to 00:20 = 0.5");
  EXPECT_EQ(at(5, 3, 34), "Flight Time: 06:00 to 16:30 = 10.5");
}

TEST_F(FlightTimesScreen, AMissingTimeGivesNoDuration) {
  // Landing emptied (Ctrl-End from its first position); engine start never set.
  card_with("    094511121130", "");
  run("{Enter}{Enter}{CtrlEnd}{Enter}{Enter}{Enter}{Enter}{Enter}");
  EXPECT_EQ(at(3, 3, 33), "Air Time   : 09:45 to --:-- = -.-");
  EXPECT_EQ(at(5, 3, 33), "Flight Time: --:-- to 11:30 = -.-");
  EXPECT_EQ(settings_file().substr(4, 16), "    0945    1130");
}

TEST_F(FlightTimesScreen, ClearingTheAutoTakeoffClearsTheAutoLanding) {
  card_with("", "10051120");
  ASSERT_EQ(settings.landing_state, 3);
  run("{Down}{Down}{Down}{Down}{CtrlEnd}{Enter}{Enter}{Enter}");
  EXPECT_STREQ(settings.auto_takeoff_time, "");
  EXPECT_STREQ(settings.auto_landing_time, "");
  EXPECT_EQ(settings.takeoff_state, 0);
  EXPECT_EQ(settings.landing_state, 0);
  EXPECT_EQ(settings_file().substr(28, 8), "        ");
}

TEST_F(FlightTimesScreen, AnAutoLandingWithoutAnAutoTakeoffIsDiscarded) {
  run("{Down}{Down}{Down}{Down}{Down}1120{Enter}{Enter}");
  EXPECT_STREQ(settings.auto_landing_time, "");
  EXPECT_EQ(settings.landing_state, 0);
  EXPECT_EQ(settings_file().substr(28, 8), "        ");
}

TEST_F(FlightTimesScreen, AnAutoTakeoffAloneArmsTheLandingDetection) {
  run("{Down}{Down}{Down}{Down}1005{Enter}{Enter}{Enter}");
  EXPECT_EQ(settings.takeoff_state, 3);
  EXPECT_EQ(settings.landing_state, 0);
  EXPECT_EQ(settings_file().substr(28, 8), "1005    ");
}

TEST_F(FlightTimesScreen, EscLeavesTheFileAsItWas) {
  card_with("0915094511121130", "09471110");
  const std::string before = settings_file();
  run("0800{Enter}0830{Esc}");
  EXPECT_EQ(settings_file(), before);
}

TEST_F(FlightTimesScreen, ARefusedTimeKeepsThePilotOnTheField) {
  // 2575 is no time: the field keeps its old value, and the next try is taken.
  card_with("0915094511121130", "");
  run("2575{Enter}{Home}0920{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}");
  EXPECT_EQ(settings_file().substr(4, 16), "0920094511121130");
}

}  // namespace
