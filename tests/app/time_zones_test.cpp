// Zone offsets and names, the daylight-saving rule, moving the clock, the zone chooser
// and the clock line.
#include <gtest/gtest.h>

#include <iostream>

#include "app/settings.h"
#include "app/time_zones.h"
#include "app/time_test_clock.h"
#include "support/test_host.h"
#include "ui/screen.h"

namespace {

struct Moment {
  int year, month, day, hour, minute;
};

std::ostream& operator<<(std::ostream& out, const Moment& m) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", m.year, m.month, m.day, m.hour,
                m.minute);
  return out << text;
}

void set_clock_at(const Moment& m) { set_dos_clock(m.year, m.month, m.day, m.hour, m.minute); }

constexpr Moment SUMMER{1995, 7, 2, 12, 0};
constexpr Moment WINTER{1995, 1, 15, 12, 0};

struct DstCase {
  Moment at;
  int expected;
  const char* why;
};

TEST(IsDst, FollowsTheNorthAmericanRule) {
  const DstCase cases[] = {
      {{1996, 4, 6, 12, 0}, 0, "Saturday before the first Sunday of April"},
      {{1996, 4, 7, 1, 59}, 0, "first Sunday of April, before 02:00"},
      {{1996, 4, 7, 2, 0}, 1, "first Sunday of April, from 02:00"},
      {{1996, 4, 1, 12, 0}, 0, "Monday 1 April, first Sunday still ahead"},
      {{1996, 4, 8, 0, 0}, 1, "after the first week of April"},
      {{1995, 4, 1, 23, 0}, 0, "Saturday 1 April, the first Sunday is the 2nd"},
      {{1995, 4, 3, 0, 0}, 1, "Monday after the first Sunday"},
      {{1995, 4, 7, 0, 0}, 1, "7 April, never before the first Sunday"},
      {{1996, 3, 31, 12, 0}, 0, "March"},
      {{1996, 5, 1, 0, 0}, 1, "May"},
      {{1996, 9, 30, 23, 59}, 1, "September"},
      {{1996, 10, 24, 12, 0}, 1, "24 October, the last Sunday cannot have come"},
      {{1996, 10, 26, 23, 59}, 1, "Saturday before the last Sunday of October"},
      {{1996, 10, 27, 1, 59}, 1, "last Sunday of October, before 02:00"},
      {{1996, 10, 27, 2, 0}, 0, "last Sunday of October, from 02:00"},
      {{1996, 10, 28, 0, 0}, 0, "Monday after the last Sunday"},
      {{1995, 10, 29, 1, 0}, 1, "last Sunday of October 1995, before 02:00"},
      {{1995, 10, 31, 12, 0}, 0, "Tuesday after the last Sunday"},
      {{1996, 11, 1, 12, 0}, 0, "November"},
      {{1996, 1, 1, 12, 0}, 0, "January"},
  };
  TestHost host;
  for (const DstCase& c : cases) {
    set_clock_at(c.at);
    EXPECT_EQ(is_dst(), c.expected) << c.at << ": " << c.why;
  }
}

// From 2007 North America keeps daylight saving from the second Sunday of March to the
// first Sunday of November, 02:00 local; before, the rule above holds (2000 included).
TEST(IsDst, FollowsTheRuleOfTheYear) {
  const DstCase cases[] = {
      {{2000, 4, 1, 12, 0}, 0, "Saturday before the first Sunday of April 2000"},
      {{2000, 4, 2, 2, 0}, 1, "first Sunday of April 2000, from 02:00"},
      {{2000, 10, 29, 2, 0}, 0, "last Sunday of October 2000, from 02:00"},
      {{2006, 10, 29, 1, 59}, 1, "last Sunday of October 2006, before 02:00"},
      {{2026, 3, 1, 12, 0}, 0, "first Sunday of March 2026"},
      {{2026, 3, 8, 1, 59}, 0, "second Sunday of March 2026, before 02:00"},
      {{2026, 3, 8, 2, 0}, 1, "second Sunday of March 2026, from 02:00"},
      {{2026, 3, 9, 0, 0}, 1, "Monday after"},
      {{2026, 10, 31, 12, 0}, 1, "end of October 2026"},
      {{2026, 11, 1, 1, 59}, 1, "first Sunday of November 2026, before 02:00"},
      {{2026, 11, 1, 2, 0}, 0, "first Sunday of November 2026, from 02:00"},
      {{2079, 3, 12, 2, 0}, 1, "second Sunday of March 2079"},
      {{2079, 3, 11, 12, 0}, 0, "Saturday before it"},
      {{2079, 11, 5, 2, 0}, 0, "first Sunday of November 2079"},
  };
  TestHost host;
  for (const DstCase& c : cases) {
    set_clock_at(c.at);
    EXPECT_EQ(is_dst(), c.expected) << c.at << ": " << c.why;
  }
}

TEST(ZoneOffset, AddsAnHourInDaylightSavingExceptForZulu) {
  struct Case {
    char letter;
    int winter_h, summer_h;
  };
  const Case cases[] = {{'A', -4, -3}, {'E', -5, -4}, {'C', -6, -5},
                        {'M', -7, -6}, {'P', -8, -7}, {'Z', 0, 0}};
  TestHost host;
  for (const Case& c : cases) {
    char letter = c.letter;
    set_clock_at(WINTER);
    EXPECT_EQ(zone_offset(letter), c.winter_h) << c.letter;
    set_clock_at(SUMMER);
    EXPECT_EQ(zone_offset(letter), c.summer_h) << c.letter;
    EXPECT_EQ(letter, c.letter);
  }
}

TEST(ZoneName, NamesStandardOrDaylightTime) {
  TestHost host;
  set_clock_at(WINTER);
  EXPECT_STREQ(zone_name('E'), "est");
  EXPECT_STREQ(zone_name('P'), "pst");
  EXPECT_STREQ(zone_name('Z'), "utc");
  set_clock_at(SUMMER);
  EXPECT_STREQ(zone_name('A'), "adt");
  EXPECT_STREQ(zone_name('M'), "mdt");
  EXPECT_STREQ(zone_name('Z'), "utc");
}

struct ShiftCase {
  Moment from;
  int from_offset, to_offset;
  const char* expected;
};

TEST(ShiftClock, MovesDateAndTimeKeepingMinutesAndSeconds) {
  const ShiftCase cases[] = {
      {{1995, 12, 31, 23, 30}, 0, 1, "1996-01-01 00:30:17"},
      {{1996, 3, 1, 0, 30}, 0, -1, "1996-02-29 23:30:17"},
      {{1995, 3, 1, 0, 30}, 0, -1, "1995-02-28 23:30:17"},
      {{1996, 1, 1, 0, 30}, 1, 0, "1995-12-31 23:30:17"},
      {{1996, 2, 28, 23, 0}, -1, 0, "1996-02-29 00:00:17"},
      {{1995, 4, 30, 22, 0}, -5, 0, "1995-05-01 03:00:17"},
      {{1995, 6, 15, 12, 0}, 0, -8, "1995-06-15 04:00:17"},
      {{1995, 6, 15, 12, 0}, -5, -5, "1995-06-15 12:00:17"},
  };
  TestHost host;
  for (const ShiftCase& c : cases) {
    set_dos_clock(c.from.year, c.from.month, c.from.day, c.from.hour, c.from.minute, 17);
    shift_clock(c.from_offset, c.to_offset);
    EXPECT_EQ(dos_clock_text(), c.expected)
        << c.from << " by " << c.to_offset - c.from_offset << " h";
  }
}

TEST(ShiftClock, HomeZoneToZuluAndBackInDaylightSaving) {
  TestHost host;
  set_dos_clock(1995, 7, 2, 21, 30);
  char home = 'E', program = 'Z';
  shift_clock(zone_offset(home), zone_offset(program));
  EXPECT_EQ(dos_clock_text(), "1995-07-03 01:30:00");
  shift_clock(zone_offset(program), zone_offset(home));
  EXPECT_EQ(dos_clock_text(), "1995-07-02 21:30:00");
}

class ZoneChooser : public ::testing::Test {
 protected:
  void SetUp() override {
    set_dos_clock(1995, 3, 5, 12, 0);
    settings.program_zone = 'Z';
  }
  TestHost host;
};

TEST_F(ZoneChooser, ShowsTheZonesAndTheClock) {
  char letter = ' ';
  EXPECT_THROW(zone_offset(letter), KeysExhausted);
  EXPECT_EQ(screen_row(0), "       Sun Mar 05 1995 12:00utc         ");
  EXPECT_EQ(screen_row(3), "  SET TIME ZONE TO:  ATLANTIC           ");
  const char* names[] = {"EASTERN", "CENTRAL", "MOUNTAIN", "PACIFIC", "ZULU"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(screen_row(4 + i).substr(21).find(names[i]), 0u) << i;
}

TEST_F(ZoneChooser, StoresTheChosenLetterAndReturnsItsOffset) {
  // Neither an unknown letter nor Right arrow (scan code 4Dh, an "M") chooses a zone.
  host.type("x{Right}7c");
  char letter = ' ';
  EXPECT_EQ(zone_offset(letter), -6);
  EXPECT_EQ(letter, 'C');
  EXPECT_EQ(host.keys_left(), 0u);
}

TEST_F(ZoneChooser, EscLeavesTheLetterEmpty) {
  host.type("{Esc}");
  char letter = ' ';
  EXPECT_EQ(zone_offset(letter), 27);
  EXPECT_EQ(letter, ' ');
}

// Shows the fatal-error box's message on stderr when the program ends, so that a death
// test can see it.
class ReportingHost : public TestHost {
 public:
  void shutdown(int) override { std::cerr << screen_row(4); }
};

TEST(ZoneOffsetDeathTest, AnInvalidLetterEndsTheProgram) {
  EXPECT_EXIT(
      {
        ReportingHost host;
        host.type("{Enter}");
        char letter = 'Q';
        zone_offset(letter);
      },
      ::testing::ExitedWithCode(1), "Invalid time zone code\\.");
}

class ClockLine : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.program_zone = 'E';
    settings.dst_flag = 'N';
  }
  std::string line_shown(int warnings) {
    EXPECT_THROW(show_clock_until_key(0, 16, warnings), KeysExhausted);
    return screen_row(0).substr(16);
  }
  TestHost host;
};

TEST_F(ClockLine, RemindsToAdjustWhenDaylightSavingHasChanged) {
  set_dos_clock(1995, 7, 2, 12, 0);
  settings.dst_flag = 'N';
  EXPECT_EQ(line_shown(1), "*** ADJUST CLOCK +1h ***");
  set_dos_clock(1995, 1, 15, 12, 0);
  settings.dst_flag = 'Y';
  EXPECT_EQ(line_shown(1), "*** ADJUST CLOCK -1h ***");
}

TEST_F(ClockLine, ShowsTheTimeWhenNoReminderIsDue) {
  set_dos_clock(1995, 7, 2, 12, 0);
  settings.dst_flag = 'Y';
  EXPECT_EQ(line_shown(1), "Sun Jul 02 1995 12:00edt");
  settings.dst_flag = 'N';
  EXPECT_EQ(line_shown(0), "Sun Jul 02 1995 12:00edt") << "reminders off";
  settings.program_zone = 'Z';
  EXPECT_EQ(line_shown(1), "Sun Jul 02 1995 12:00utc") << "never in Zulu";
}

TEST_F(ClockLine, ShowsDaysOfThisCentury) {
  set_dos_clock(2026, 3, 9, 7, 5);
  settings.dst_flag = 'Y';
  EXPECT_EQ(line_shown(1), "Mon Mar 09 2026 07:05edt");
  set_dos_clock(2079, 12, 31, 23, 59);
  settings.dst_flag = 'N';
  EXPECT_EQ(line_shown(1), "Sun Dec 31 2079 23:59est");
}

// Holds the keys back until a moment of virtual time, so the clock line keeps running.
class LateKeyHost : public TestHost {
 public:
  explicit LateKeyHost(std::int64_t keys_from_ms) : keys_from_ms_(keys_from_ms) {}
  void pump(bool wants_key) override {
    if (now_ms() >= keys_from_ms_) TestHost::pump(wants_key);
  }

 private:
  std::int64_t keys_from_ms_;
};

TEST(ClockLineRunning, FollowsTheClockUntilAKeyIsWaiting) {
  constexpr std::int64_t START_MS = pal::VIRTUAL_START_MS;
  LateKeyHost host(START_MS + 75000);
  host.type("x");
  settings.program_zone = 'Z';
  set_dos_clock(1995, 3, 5, 12, 0, 30);
  show_clock_until_key(0, 7, 0);
  EXPECT_EQ(screen_row(0).substr(7, 24), "Sun Mar 05 1995 12:01utc");
  EXPECT_TRUE(key_waiting()) << "the key is left for the caller";
}

}  // namespace
