// The points of the track from fixes decoded off a receiver stream, as the link hands
// them on: the position, time, speed and track at the precision of the sentences, the
// altitude of the GGA of the same second, and the fix's own texts where the sentences
// give nothing finer.
#include <cstring>

#include "link/link_fixture.h"
#include "tracklog/track_point.h"

namespace {

struct PointCase {
  const char* name;
  char interface;
  std::string stream;
  const char* lat;
  const char* lon;
  const char* time;  // a prefix of the point's time
  const char* speed;
  const char* track;
  const char* ele;
};

const std::string MUNICH_RMC = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";
std::string munich_gga(const char* time) {
  return nmea(std::string("GPGGA,") + time + ",4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
}

const PointCase CASES[] = {
    {"Rmc", '1', MUNICH_RMC, "48.117300", "11.516667", "1994-03-23T12:35:19Z", "022.4", "084.4", ""},
    {"PreciseRmcSouthWest", '1',
     nmea("GNRMC,183015.40,A,4727.12345678,S,12218.98765432,W,0.052,211.407,030127,15.2512,E,D"),
     "-47.45205761300", "-122.31646090533", "2027-01-03T18:30:15.40Z", "0.052", "211.407", ""},
    {"RmcWithTheGgaOfItsSecond", '1', munich_gga("123519") + MUNICH_RMC, "48.117300", "11.516667",
     "1994-03-23T12:35:19Z", "022.4", "084.4", "545.4"},
    {"RmcWithTheGgaOfAnotherSecond", '1', munich_gga("123518") + MUNICH_RMC, "48.117300", "11.516667",
     "1994-03-23T12:35:19Z", "022.4", "084.4", ""},
    {"RmcWithAGgaWithoutFix", '1',
     nmea("GPGGA,123519,4807.038,N,01131.000,E,0,00,,545.4,M,46.9,M,,") + MUNICH_RMC, "48.117300", "11.516667",
     "1994-03-23T12:35:19Z", "022.4", "084.4", ""},
    // A date that is none: the clock's UTC date (the test clock starts 1995-03-05 12:00).
    {"RmcWithADateThatIsNone", '1', nmea("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,320394,003.1,W"),
     "48.117300", "11.516667", "1995-03-05T12:35:19Z", "022.4", "084.4", ""},
    // No date in GLL: the clock's UTC date (the test clock starts 1995-03-05 12:00).
    {"GllVtg", '2', "$GPGLL,4916.45,N,12311.12,W,225444,A\r\n$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K\r\n",
     "49.27417", "-123.18533", "1995-03-05T22:54:44Z", "005.5", "054.7", ""},
    // The Apollo's block has hundredths of a minute and whole knots and degrees only.
    {"Apollo", '5', "\x02" "AN 48 0704\rBE 011 3100\rC350\rD022\rQE15\r\x03", "48.11733", "11.51667",
     "1995-03-05T12:0", "022", "5", ""},
};

class TrackPoints : public LinkTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(TrackPoints, TakeTheSentencesPrecision) {
  const PointCase& c = GetParam();
  const NavFix fix = decode(c.interface, c.stream);
  ASSERT_FALSE(aborted);
  TrackPoint point;
  // The navigation update's true track: the Apollo's 365 made 5.
  ASSERT_TRUE(track_point_of(fix, 5.0, point));
  take_gga_altitude(point);
  EXPECT_STREQ(point.lat, c.lat);
  EXPECT_STREQ(point.lon, c.lon);
  EXPECT_EQ(std::strncmp(point.time, c.time, std::strlen(c.time)), 0) << point.time;
  EXPECT_STREQ(point.speed_kt, c.speed);
  EXPECT_STREQ(point.track_deg, c.track);
  EXPECT_STREQ(point.ele, c.ele);
}

INSTANTIATE_TEST_SUITE_P(Sentences, TrackPoints, ::testing::ValuesIn(CASES),
                         [](const auto& run) { return std::string(run.param.name); });

// Minutes of 60 are digits the decoders take, but no place on the earth: no point.
TEST_F(LinkTest, AFixOffTheEarthIsNoPoint) {
  const NavFix fix = decode('1', nmea("GPRMC,123519,A,4860.000,N,01131.000,E,022.4,084.4,230394,003.1,W"));
  ASSERT_FALSE(aborted);
  TrackPoint point;
  EXPECT_FALSE(track_point_of(fix, 84.0, point));
}

}  // namespace
