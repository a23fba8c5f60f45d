#include <gtest/gtest.h>

#include <cstring>

#include "app/settings.h"
#include "support/program_run.h"
#include "support/test_host.h"

namespace {

// Each test works on a CRV.MAP in a fresh card directory.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(card_.path());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  static std::string blank_file() { return std::string(SETTINGS_FILE_SIZE, ' '); }

  void load(const std::string& bytes) {
    write_file(card_ / "CRV.MAP", bytes);
    std::FILE* file = std::fopen("CRV.MAP", "rb");
    ASSERT_NE(file, nullptr);
    load_settings(file);
    std::fclose(file);
  }

  static std::string with(std::string bytes, long offset, const std::string& field) {
    bytes.replace(static_cast<std::size_t>(offset), field.size(), field);
    return bytes;
  }

  TestHost host_;
  TempDir card_;
  std::filesystem::path previous_;
};

TEST_F(SettingsFile, BlankFieldsTakeTheirDefaults) {
  load(blank_file());
  const SettingsRecord& s = settings;
  EXPECT_DOUBLE_EQ(s.aspect_ratio, 0.83);
  EXPECT_EQ(s.auto_scale, 0);
  EXPECT_DOUBLE_EQ(s.cruise_after, 10);
  EXPECT_DOUBLE_EQ(s.cruise_scale, 60);
  EXPECT_DOUBLE_EQ(s.vicinity_scale, 20);
  EXPECT_DOUBLE_EQ(s.target_only_scale, 70);
  EXPECT_DOUBLE_EQ(s.target_only_scale_saved, 70);
  EXPECT_STREQ(s.tca_border_scale_text, "40");
  EXPECT_STREQ(s.range_circle_text, "5");
  EXPECT_STREQ(s.clock_bars_text, "20");
  EXPECT_EQ(s.auto_sequence, 'N');
  EXPECT_STREQ(s.trend_lead_time, "30");
  EXPECT_DOUBLE_EQ(s.map_scale, 30);
  EXPECT_EQ(s.program_zone, 'Z');
  EXPECT_EQ(s.home_zone, ' ');
  EXPECT_EQ(s.nav_interface, ' ');
  EXPECT_EQ(s.fast_track, 'Y');
  EXPECT_EQ(s.show_declutter_status, 'Y');
  EXPECT_EQ(s.show_refline_status, 'Y');
  EXPECT_EQ(s.dst_flag, 'N');  // 5 March 1995 is standard time
  EXPECT_EQ(s.takeoff_state, 0);
  EXPECT_DOUBLE_EQ(s.planned_tas, 0);
}

TEST_F(SettingsFile, ReadsWrittenValues) {
  std::string bytes = blank_file();
  bytes = with(bytes, settings_offset::DESCENT_SLOPE, "3035");
  bytes = with(bytes, settings_offset::PLANNED_TAS, "100 20270");
  bytes = with(bytes, settings_offset::DECLUTTER, "\xE3\x07");
  bytes = with(bytes, settings_offset::MAP_SCALE, " 15");
  bytes = with(bytes, settings_offset::NAV_INTERFACE, "3");
  bytes = with(bytes, settings_offset::AUTO_SEQUENCE, "Y 45");
  bytes = with(bytes, settings_offset::FAST_TRACK, "NxN");
  bytes = with(bytes, settings_offset::ASPECT_RATIO, "1.000160 90 30 5");
  load(bytes);
  const SettingsRecord& s = settings;
  EXPECT_DOUBLE_EQ(s.vnav_descent_angle, 3.0);
  EXPECT_DOUBLE_EQ(s.vnav_climb_angle, 3.5);
  EXPECT_DOUBLE_EQ(s.planned_tas, 100);
  EXPECT_DOUBLE_EQ(s.planned_wind_speed, 20);
  EXPECT_DOUBLE_EQ(s.planned_wind_dir, 270);
  EXPECT_EQ(s.declutter, 0x07E3);
  EXPECT_DOUBLE_EQ(s.map_scale, 15);
  EXPECT_EQ(s.nav_interface, '3');
  EXPECT_EQ(s.auto_sequence, 'Y');
  EXPECT_STREQ(s.trend_lead_time, "45");
  EXPECT_EQ(s.fast_track, 'N');
  EXPECT_EQ(s.show_declutter_status, 'Y');  // anything but N reads as Y
  EXPECT_EQ(s.show_refline_status, 'N');
  EXPECT_DOUBLE_EQ(s.aspect_ratio, 1.0);
  EXPECT_EQ(s.auto_scale, 1);
  EXPECT_DOUBLE_EQ(s.cruise_after, 60);
  EXPECT_DOUBLE_EQ(s.cruise_scale, 90);
  EXPECT_DOUBLE_EQ(s.vicinity_scale, 30);
  EXPECT_DOUBLE_EQ(s.target_only_scale, 5);
}

TEST_F(SettingsFile, AutomaticTimesGoTogether) {
  struct Case {
    const char* takeoff;
    const char* landing;
    const char* loaded_takeoff;
    const char* loaded_landing;
    int takeoff_state;
    int landing_state;
  };
  const Case cases[] = {
      {"1234", "1300", "1234", "1300", 3, 3},
      {"1234", "    ", "1234", "", 3, 0},
      {"    ", "1300", "", "", 0, 0},  // a landing without a take-off is dropped
      {" 930", "    ", "930", "", 3, 0},
  };
  for (const Case& c : cases) {
    std::string bytes = with(blank_file(), settings_offset::AUTO_TAKEOFF, c.takeoff);
    load(with(bytes, settings_offset::AUTO_LANDING, c.landing));
    EXPECT_STREQ(settings.auto_takeoff_time, c.loaded_takeoff) << c.takeoff << "/" << c.landing;
    EXPECT_STREQ(settings.auto_landing_time, c.loaded_landing) << c.takeoff << "/" << c.landing;
    EXPECT_EQ(settings.takeoff_state, c.takeoff_state);
    EXPECT_EQ(settings.landing_state, c.landing_state);
  }
}

TEST_F(SettingsFile, DamagedFilesLoadWithoutReadingPastTheirEnd) {
  // Garbage numbers read as 0, zero bytes as blanks, a short file as blanks after its end.
  std::string garbage = with(blank_file(), settings_offset::MAP_SCALE, "abc");
  garbage = with(garbage, settings_offset::PLANNED_TAS, std::string("\0\0\0", 3));
  garbage = with(garbage, settings_offset::PROGRAM_ZONE, std::string("\0", 1));
  garbage = with(garbage, settings_offset::HOME_ZONE, std::string("\0", 1));
  load(garbage);
  EXPECT_DOUBLE_EQ(settings.map_scale, 0);
  EXPECT_DOUBLE_EQ(settings.planned_tas, 0);
  EXPECT_EQ(settings.program_zone, 'Z');
  EXPECT_EQ(settings.home_zone, ' ') << "a zero byte sets no home zone";

  load(blank_file().substr(0, 100));
  EXPECT_DOUBLE_EQ(settings.map_scale, 30);
  EXPECT_DOUBLE_EQ(settings.aspect_ratio, 0.83);
  load("");
  EXPECT_EQ(settings.program_zone, 'Z');
}

TEST_F(SettingsFile, EachWriterChangesOnlyItsOwnField) {
  std::string original;
  for (int i = 0; i < SETTINGS_FILE_SIZE; ++i) original += static_cast<char>('a' + i % 26);
  struct Case {
    const char* what;
    void (*write)();
    long offset;
    const char* expected;
  };
  const Case cases[] = {
      {"text padded", [] { write_setting_text(settings_offset::PLANNED_TAS, 3, "%3.0f", 100.0); },
       settings_offset::PLANNED_TAS, "100"},
      {"too long is cut", [] { write_setting_text(settings_offset::MAP_SCALE, 3, "%3.0f", 1000.0); },
       settings_offset::MAP_SCALE, "100"},
      {"short is padded", [] { write_setting_text(settings_offset::TREND_LEAD_TIME, 3, "%s", "5"); },
       settings_offset::TREND_LEAD_TIME, "5  "},
      {"declutter", [] { write_declutter(0x07E3); }, settings_offset::DECLUTTER, "\xE3\x07"},
      {"last field", [] { write_setting_text(settings_offset::TARGET_ONLY_SCALE, 2, "%2.0f", 70.0); },
       settings_offset::TARGET_ONLY_SCALE, "70"},
  };
  for (const Case& c : cases) {
    write_file(card_ / "CRV.MAP", original);
    c.write();
    const std::string expected = with(original, c.offset, c.expected);
    EXPECT_EQ(read_file(card_ / "CRV.MAP"), expected) << c.what;
  }
}

TEST_F(SettingsFile, MissingCardIsAskedForUntilEscEndsTheProgram) {
  // Any key tries again; the card appears; the file opens.
  host_.type("x");
  EXPECT_THROW(open_settings_file(), KeysExhausted);  // still no card after one retry
  EXPECT_NE(screen_text().find("Insert CRV.MAP card"), std::string::npos);
  write_file(card_ / "CRV.MAP", blank_file());
  std::FILE* found = open_settings_file();
  ASSERT_NE(found, nullptr);
  std::fclose(found);

  std::filesystem::remove(card_ / "CRV.MAP");
  EXPECT_EXIT(
      {
        host_.type("{Esc}{Enter}");
        open_settings_file();
      },
      ::testing::ExitedWithCode(1), "");
}

TEST_F(SettingsFile, AFullDiskIsReportedNotIgnored) {
  // Every write to /dev/full fails with "no space left on device".
  std::filesystem::create_symlink("/dev/full", card_ / "CRV.MAP");
  host_.type("{Enter}");
  write_setting_text(settings_offset::MAP_SCALE, 3, "%3.0f", 15.0);
  EXPECT_NE(screen_text().find("Cannot write CRV.MAP"), std::string::npos);
  EXPECT_EQ(host_.keys_left(), 0u);  // the pilot saw it and answered
}

}  // namespace
