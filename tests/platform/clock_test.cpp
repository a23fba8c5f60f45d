#include <gtest/gtest.h>

#include "platform/clock.h"
#include "support/test_host.h"

namespace {

TEST(DosClock, RunsFromTheHostTimeAndKeepsItsOffset) {
  TestHost host;  // virtual time 1995-03-05 12:00:00, a Sunday
  pal::clock_start_at(*pal::parse_clock_text("19950305120000"));
  pal::DosDateTime t = pal::dos_get_datetime();
  EXPECT_EQ(t.year, 1995);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 5);
  EXPECT_EQ(t.weekday, 0);
  EXPECT_EQ(t.hour, 12);

  ASSERT_TRUE(pal::dos_set_time(23, 59, 30, 0));
  ASSERT_TRUE(pal::dos_set_date(1996, 2, 28));
  host.advance_ms(60'000);  // a minute later the day has turned, as the clock runs on
  t = pal::dos_get_datetime();
  EXPECT_EQ(t.day, 29);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 30);
}

TEST(DosClock, RefusesImpossibleValues) {
  TestHost host;
  EXPECT_FALSE(pal::dos_set_date(1995, 2, 29));
  EXPECT_FALSE(pal::dos_set_date(1995, 13, 1));
  EXPECT_FALSE(pal::dos_set_time(24, 0, 0, 0));
  for (const char* text : {"1995030512000", "19950230120000", "1995030512000x", "19950305246000"})
    EXPECT_FALSE(pal::parse_clock_text(text)) << text;
}

}  // namespace
