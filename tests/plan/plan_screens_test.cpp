// The Planned Wind & TAS and VNAV Profile Setup screens and the bytes they store.
#include <gtest/gtest.h>

#include "app/settings.h"
#include "plan/plan_screens.h"
#include "plan/plan_world.h"
#include "support/fresh_program.h"
#include "ui/screen.h"

namespace {

class PlanScreens : public FreshProgramTest {
 protected:
  void SetUp() override {
    FreshProgramTest::SetUp();
    set_video_mode(7);
  }
  void TearDown() override { EXPECT_EQ(host_.keys_left(), 0u); }
  std::string stored(std::size_t offset, std::size_t width) {
    return read_file(card_.path() / "CRV.MAP").substr(offset, width);
  }
  RecordingHost host_;
  WorldCard card_;
};

TEST_F(PlanScreens, PlannedWindStoresTheTypedTexts) {
  struct Case {
    const char* keys;  // wind direction, wind speed, TAS
    int result;
    const char* bytes;
  };
  const Case cases[] = {
      {"270{Enter}20{Enter}100{Enter}", 13, "100 20270"},
      {"5{Enter}0{Enter}90{F1}", 13, " 90  0  5"},
      {"{Enter}{Enter}{Enter}", 13, " 90  0  5"},  // the values shown are kept
      {"360{Enter}{Esc}", 27, " 90  0  5"},
  };
  for (const Case& c : cases) {
    host_.type(c.keys);
    const int result = planned_wind_screen();
    EXPECT_EQ(result, c.result) << c.keys;
    EXPECT_EQ(stored(36, 9), c.bytes) << c.keys;
  }
  EXPECT_DOUBLE_EQ(settings.planned_tas, 90);
  EXPECT_DOUBLE_EQ(settings.planned_wind_speed, 0);
  EXPECT_DOUBLE_EQ(settings.planned_wind_dir, 5);
  EXPECT_EQ(stored(0, 36), settings_bytes().substr(0, 36));
  EXPECT_EQ(stored(45, 353), settings_bytes().substr(45));
}

TEST_F(PlanScreens, PlannedWindLayout) {
  settings.planned_tas = 100;
  settings.planned_wind_speed = 20;
  settings.planned_wind_dir = 270;
  host_.type("{Esc}");
  EXPECT_EQ(planned_wind_screen(), 27);
  ASSERT_EQ(host_.screens.size(), 1u);
  const std::string& s = host_.screens[0];
  EXPECT_EQ(s.substr(0, 40), "           PLANNED WIND & TAS           ");
  EXPECT_EQ(s.substr(3 * 41, 27), "          Wind Dir [270]\xF8T ");
  EXPECT_EQ(s.substr(4 * 41, 27), "          Wind Spd [ 20]kt ");
  EXPECT_EQ(s.substr(5 * 41, 27), "               TAS [100]kt ");
  EXPECT_EQ(stored(36, 9), "         ");
}

TEST_F(PlanScreens, VnavSlopesInTenths) {
  struct Case {
    const char* keys;  // descent, climb
    const char* bytes;
    double descent, climb;
  };
  const Case cases[] = {
      {"3{Enter}25{Enter}", "3025", 3.0, 2.5},
      {"00{Enter}5{Enter}", "0050", 0.0, 5.0},
      {"{Enter}{Enter}", "0050", 0.0, 5.0},
      {"99{Enter}01{F1}", "9901", 9.9, 0.1},
      {"4{Esc}", "9901", 9.9, 0.1},
  };
  for (const Case& c : cases) {
    host_.type(c.keys);
    vnav_profile_screen();
    EXPECT_EQ(stored(20, 4), c.bytes) << c.keys;
    EXPECT_DOUBLE_EQ(settings.vnav_descent_angle, c.descent) << c.keys;
    EXPECT_DOUBLE_EQ(settings.vnav_climb_angle, c.climb) << c.keys;
  }
}

TEST_F(PlanScreens, VnavShowsTheSlopesWithAPoint) {
  settings.vnav_descent_angle = 3.0;
  settings.vnav_climb_angle = 0.5;
  host_.type("{Esc}");
  vnav_profile_screen();
  ASSERT_EQ(host_.screens.size(), 1u);
  const std::string& s = host_.screens[0];
  EXPECT_EQ(s.substr(0, 40), "           VNAV PROFILE SETUP           ");
  EXPECT_EQ(s.substr(4 * 41 + 10, 20), "DESCENT SLOPE [3.0]\xF8");
  EXPECT_EQ(s.substr(6 * 41 + 12, 18), "CLIMB SLOPE [0.5]\xF8") << "the unit is seen";
}

}  // namespace
