// The text forms of positions: format_deg_min of the choice list, format_lat_lon of the
// information page and the user waypoint screens, and the typed coordinates read back.
#include <gtest/gtest.h>

#include <string>

#include "db/coordinates.h"
#include "db/lat_lon_entry.h"

namespace {

TEST(FormatDegMin, DegreesAndMinutesWithZerosForBlanks) {
  struct Case {
    double degrees;
    const char* text;
  };
  const Case cases[] = {
      {40.5, "040:30.00"},     {7.0925, "007:05.55"},
      {40.99999, "040:60.00"},  // the format rounds the minutes; nothing carries
      {0.0, "000:00.00"},      {179.25, "179:15.00"},
      // South and east: one sign in front of the magnitude's degrees and minutes.
      {-40.5, "-040:30.00"},   {-9.0228, "-009:01.37"},
      {-0.5, "-000:30.00"},    {-151.17614, "-151:10.57"},
  };
  for (const Case& c : cases) EXPECT_STREQ(format_deg_min(c.degrees, 0), c.text) << c.degrees;
}

TEST(FormatDegMin, TheTwoSlotsHoldTwoTextsAtOnce) {
  const char* lat = format_deg_min(42.5, 0);
  const char* lon = format_deg_min(71.25, 1);
  EXPECT_STREQ(lat, "042:30.00");
  EXPECT_STREQ(lon, "071:15.00");
}

constexpr std::int32_t units(int degrees, int minutes, int seconds, int tenths = 0) {
  return degrees * 36000 + minutes * 600 + seconds * 10 + tenths;
}

TEST(FormatLatLon, MinutesWithHundredthsOrSeconds) {
  struct Case {
    std::int32_t lat;
    std::int32_t lon;
    char separator;
    const char* lat_text;
    const char* lon_text;
  };
  const Case cases[] = {
      {units(45, 5, 6), units(73, 5, 6), '.', "45:05.10", "073:05.10"},
      {units(45, 5, 6), units(73, 5, 6), ':', "45:05:06", "073:05:06"},
      {units(45, 5, 6, 9), units(102, 49, 12, 9), ':', "45:05:06", "102:49:12"},  // tenths dropped
      {units(33, 49, 59), units(0, 0, 1), '.', "33:49.98",
       "000:00.01"},  // 59 s = .98 min, truncated
      {0, 0, '.', "00:00.00", "000:00.00"},
      // Hundredths from the tenths of seconds: 56.48 minutes is 56 minutes 28.8 seconds.
      {units(33, 56, 28, 8), units(151, 10, 33, 6), '.', "33:56.48", "151:10.56"},
      // South and east: one sign in front of the degrees.
      {-units(33, 52, 6), -units(151, 12, 18), '.', "-33:52.10", "-151:12.30"},
      {units(51, 28, 40), -units(0, 27, 0), ':', "51:28:40", "-000:27:00"},
  };
  for (const Case& c : cases) {
    const LatLonText text = format_lat_lon(c.lat, c.lon, c.separator);
    EXPECT_STREQ(text.lat, c.lat_text) << c.lat;
    EXPECT_STREQ(text.lon, c.lon_text) << c.lon;
  }
}

TEST(FormatLatLon, DamagedPositionsStayWithinTheText) {
  const LatLonText text = format_lat_lon(INT32_MIN, INT32_MAX, ':');
  EXPECT_LT(std::string(text.lat).size(), sizeof text.lat);
  EXPECT_LT(std::string(text.lon).size(), sizeof text.lon);
}

TEST(ParseCoordinate, DecimalMinutesAndSecondsGiveTheSameCount) {
  struct Case {
    const char* text;
    int degree_digits;
    std::int32_t value;
  };
  const Case cases[] = {
      {"4505.10", 2, 1623060},
      {"4505:06", 2, 1623060},
      {"07305.10", 3, units(73, 5, 6)},
      {"10249:12", 3, units(102, 49, 12)},
      {"0000.00", 2, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parse_coordinate(c.text, c.degree_digits), c.value) << c.text;
}

// What the user waypoint form stores is shown, and offered to Modify, exactly as typed.
TEST(ParseCoordinate, DecimalMinutesReadBackAsTyped) {
  for (int hundredths = 0; hundredths < 100; ++hundredths) {
    char typed[16];
    std::snprintf(typed, sizeof typed, "4556.%02d", hundredths);
    char shown[16];
    std::snprintf(shown, sizeof shown, "45:56.%02d", hundredths);
    EXPECT_STREQ(format_lat_lon(parse_coordinate(typed, 2), 0, '.').lat, shown);
  }
}

}  // namespace
