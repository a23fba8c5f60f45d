// The "Time/Time Zone" menu: setting the clock, changing and overriding the program
// zone, the home zone, and what each writes to CRV.MAP.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/settings.h"
#include "app/time_test_clock.h"
#include "app/time_zones.h"
#include "platform/keyboard.h"
#include "support/test_host.h"

namespace {

// Keeps a copy of the screen as it is when the program asks for the key after the first
// `keys` keys, so that a screen can be seen in the middle of a form and then left: a
// form left by running out of keys would stay declared.
class SnapHost : public TestHost {
 public:
  void snap_after(std::size_t keys) { snap_after_ = keys; }
  void pump(bool wants_key) override {
    if (wants_key && !pal::bios_key_waiting() && taken_ == snap_after_ && snap_.empty())
      snap_ = screen_text();
    const std::size_t before = keys_left();
    TestHost::pump(wants_key);
    taken_ += before - keys_left();
  }
  // Row `row` of the copy.
  std::string snap_row(int row) const { return snap_.substr(row * 41, 40); }

 private:
  std::size_t snap_after_ = SIZE_MAX, taken_ = 0;
  std::string snap_;
};

// A memory card holding a blank CRV.MAP, as the clock screens find it on first use.
class TimeDateMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/crv_time_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    card_ = pattern;
    previous_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(card_);
    std::ofstream(card_ / "CRV.MAP", std::ios::binary) << std::string(398, ' ');
    settings.program_zone = 'Z';
    settings.dst_flag = 'N';
    settings.home_zone = ' ';
    set_dos_clock(1995, 3, 5, 12, 0);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_dir_);
    std::filesystem::remove_all(card_);
  }

  // Runs the menu on the keys; it ends on Esc, or when the keys run out.
  void run_menu(const std::string& keys) {
    host.type(keys);
    try {
      time_date_menu();
    } catch (const KeysExhausted&) {
    }
  }
  std::string settings_file() {
    std::ifstream in(card_ / "CRV.MAP", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string zone_fields() { return settings_file().substr(351, 3); }

  SnapHost host;
  std::filesystem::path card_, previous_dir_;
};

TEST_F(TimeDateMenu, ShowsItsItemsUnderTheClock) {
  run_menu("");
  EXPECT_EQ(screen_row(0), "       Sun Mar 05 1995 12:00utc         ");
  EXPECT_EQ(screen_row(1), std::string(40, '\xC4'));
  EXPECT_EQ(screen_row(3).substr(12, 15), "Set time & date");
  EXPECT_EQ(screen_row(4).substr(12, 16), "Change time zone");
  EXPECT_EQ(screen_row(5).substr(12, 18), "Override time zone");
  EXPECT_EQ(screen_row(6).substr(12, 14), "Home time zone");
}

TEST_F(TimeDateMenu, EscOrAnExtendedKeyLeaves) {
  for (const char* keys : {"{Esc}", "q{F1}", "{Down}"}) {
    host.type(keys);
    EXPECT_NO_THROW(time_date_menu()) << keys;
    EXPECT_EQ(host.keys_left(), 0u) << keys;
  }
}

TEST_F(TimeDateMenu, ChangeTimeZoneMovesTheClock) {
  run_menu("ce");
  EXPECT_EQ(settings.program_zone, 'E');
  EXPECT_EQ(zone_fields(), "E  ");
  EXPECT_EQ(dos_clock_text(), "1995-03-05 07:00:00");
  EXPECT_EQ(screen_row(0).substr(7, 24), "Sun Mar 05 1995 07:00est");
}

TEST_F(TimeDateMenu, ChangeTimeZoneBetweenLocalZonesInDaylightSaving) {
  settings.program_zone = 'P';
  set_dos_clock(1995, 7, 2, 23, 15);
  run_menu("CE");
  EXPECT_EQ(dos_clock_text(), "1995-07-03 02:15:00");
  EXPECT_EQ(zone_fields(), "E  ");
}

TEST_F(TimeDateMenu, OverrideTimeZoneKeepsTheClock) {
  run_menu("OE");
  EXPECT_EQ(settings.program_zone, 'E');
  EXPECT_EQ(zone_fields(), "E  ");
  EXPECT_EQ(dos_clock_text(), "1995-03-05 12:00:00");
  EXPECT_EQ(screen_row(0).substr(7, 24), "Sun Mar 05 1995 12:00est");
}

TEST_F(TimeDateMenu, EscInTheChooserChangesNothing) {
  run_menu("C{Esc}O{Esc}");
  EXPECT_EQ(settings.program_zone, 'Z');
  EXPECT_EQ(zone_fields(), "   ");
  EXPECT_EQ(dos_clock_text(), "1995-03-05 12:00:00");
  EXPECT_EQ(host.keys_left(), 0u);
}

TEST_F(TimeDateMenu, HomeTimeZoneIsStoredWithoutMovingTheClock) {
  run_menu("HY{Enter}P");
  EXPECT_EQ(settings.home_zone, 'P');
  EXPECT_EQ(zone_fields(), "  P");
  EXPECT_EQ(dos_clock_text(), "1995-03-05 12:00:00");
}

TEST_F(TimeDateMenu, HomeTimeZoneCanBeTurnedOff) {
  settings.home_zone = 'E';
  host.snap_after(1);
  run_menu("Hn{Enter}");
  EXPECT_EQ(host.snap_row(1).substr(10, 20), "Home time zone = est");
  EXPECT_EQ(host.snap_row(3).substr(10, 26), "Enable home time zone? [ ]");
  EXPECT_EQ(settings.home_zone, ' ');
  EXPECT_EQ(zone_fields(), "   ");
}

TEST_F(TimeDateMenu, HomeTimeZoneScreenSaysWhenThereIsNone) {
  host.snap_after(1);
  run_menu("H{Esc}");
  EXPECT_EQ(host.snap_row(1).substr(10, 17), "No home time zone");
}

TEST_F(TimeDateMenu, EscInTheHomeZoneScreensChangesNothing) {
  settings.home_zone = 'E';
  run_menu("H{Esc}HY{Enter}{Esc}");
  EXPECT_EQ(settings.home_zone, 'E');
  EXPECT_EQ(settings_file(), std::string(398, ' '));
  EXPECT_EQ(host.keys_left(), 0u);
}

TEST_F(TimeDateMenu, SetTimeAndDateShowsTheForm) {
  host.snap_after(1);
  run_menu("S{Esc}");
  EXPECT_EQ(host.snap_row(3).substr(10, 12), "TIME [  :  ]");
  EXPECT_EQ(host.snap_row(5).substr(10, 24), "DATE [  /  /  ] YY/MM/DD");
  EXPECT_EQ(dos_clock_text(), "1995-03-05 12:00:00");
}

TEST_F(TimeDateMenu, SetTimeAndDateSetsTheClockAndTheDaylightSavingFlag) {
  run_menu("S1430{Enter}960701{Enter}");
  EXPECT_EQ(dos_clock_text(), "1996-07-01 14:30:00");
  // Taken with the new date in force: July is in daylight saving.
  EXPECT_EQ(settings.dst_flag, 'Y');
  EXPECT_EQ(zone_fields(), "ZY ");
}

TEST_F(TimeDateMenu, SettingOnlyTheTimeKeepsTheDate) {
  settings.program_zone = 'C';
  settings.dst_flag = 'Y';
  run_menu("S0915{Enter}{Enter}");
  EXPECT_EQ(dos_clock_text(), "1995-03-05 09:15:00");
  EXPECT_EQ(settings.dst_flag, 'N');
  EXPECT_EQ(zone_fields(), "CN ");
}

TEST_F(TimeDateMenu, SettingOnlyTheDateLeavesTheSettingsAlone) {
  run_menu("S{Enter}951224{Enter}");
  EXPECT_EQ(dos_clock_text(), "1995-12-24 12:00:00");
  EXPECT_EQ(settings_file(), std::string(398, ' '));
}

TEST_F(TimeDateMenu, ARefusedDateKeepsThePilotOnTheField) {
  // 960230 is refused, the field goes back to blank, and the second date is taken.
  run_menu("S{Enter}960230{Enter}{Home}960305{Enter}");
  EXPECT_EQ(dos_clock_text(), "1996-03-05 12:00:00");
  EXPECT_EQ(host.keys_left(), 0u);
}

// Two-digit years are read in a window: 80 to 99 are 19xx, 00 to 79 are 20xx.
TEST_F(TimeDateMenu, DatesOfThisCenturyAreSet) {
  run_menu("S{Enter}250601{Enter}");
  EXPECT_EQ(dos_clock_text(), "2025-06-01 12:00:00");
  run_menu("S{Enter}000229{Enter}");
  EXPECT_EQ(dos_clock_text(), "2000-02-29 12:00:00");
  run_menu("S{Enter}791231{Enter}");
  EXPECT_EQ(dos_clock_text(), "2079-12-31 12:00:00");
  run_menu("S{Enter}800101{Enter}");
  EXPECT_EQ(dos_clock_text(), "1980-01-01 12:00:00");
}

// With today's clock a blank fills in today's date, which is then taken.
TEST_F(TimeDateMenu, TodaysDateOfThisCenturyIsTaken) {
  set_dos_clock(2025, 6, 1, 9, 30);
  // The form was left: the menu is drawn again.
  host.snap_after(4);
  run_menu("S{Enter} {Enter}");
  EXPECT_EQ(host.snap_row(3).substr(12, 15), "Set time & date");
}

TEST_F(TimeDateMenu, ABlankTypedFillsInTodaysDate) {
  host.snap_after(3);
  run_menu("S{Enter} {Esc}");
  EXPECT_EQ(host.snap_row(5).substr(10, 15), "DATE [95/03/05]");
}

TEST(ValidDate, AcceptsTheYears1980To2079) {
  struct Case {
    const char* text;
    int expected;
  };
  const Case cases[] = {
      {"", 1},       {"   ", 1},     {"910101", 1}, {"991231", 1}, {"901231", 1}, {"800101", 1},
      {"000101", 1}, {"000229", 1},  {"250601", 1}, {"790229", 0}, {"760229", 1}, {"250229", 0},
      {"960229", 1}, {"970229", 0},  {"970228", 1}, {"961301", 0}, {"960001", 0}, {"960100", 0},
      {"960431", 0}, {"960430", 1},  {"9603", 0},
  };
  for (const Case& c : cases) {
    char text[16];
    std::snprintf(text, sizeof text, "%s", c.text);
    EXPECT_EQ(valid_clock_date(text, 1), c.expected) << '"' << c.text << '"';
  }
}

}  // namespace
