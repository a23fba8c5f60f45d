// The sentences written for other programs, at the edges of their fields: positions
// rounded once with their carry, every field at its limit still within a line, bearings
// within 0 to 359.9, idents without the characters NMEA reserves. What the fields mean is
// checked against the panel and an independent parser in the program tests.
#include <gtest/gtest.h>

#include <cstring>

#include "link/nmea_sentences.h"

namespace {

NmeaPosition position(double lat, double lon_west) {
  NmeaPosition p{};
  p.valid = true;
  p.year = 2025;
  p.month = 6;
  p.day = 15;
  p.seconds_of_day = 12 * 3600 + 5;
  p.lat = lat;
  p.lon = lon_west;
  p.ground_speed_kt = 120;
  p.track_true = 90;
  p.mag_var = -3;
  return p;
}

NmeaLeg leg() {
  NmeaLeg l{};
  std::strcpy(l.from_ident, "KTWR");
  std::strcpy(l.to_ident, "TWV");
  l.to_lat = 42.05;
  l.to_lon = 71.0;
  l.cross_track_nm = -0.5;
  l.course_true = 27.5;
  l.to_dist_nm = 3.4;
  l.to_brg_true = 30;
  l.closing_speed_kt = 100;
  l.mag_var = -3;
  return l;
}

// The sentence between "$" and "*", once its checksum and line end are checked.
std::string body(const std::string& line) {
  const std::string inner = line.substr(1, line.size() - 6);
  EXPECT_EQ(nmea_line(inner), line);
  return inner;
}

TEST(NmeaSentences, ChecksumAndLineEnd) {
  EXPECT_EQ(nmea_line("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"),
            "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n");
}

TEST(NmeaSentences, PositionsAndTimes) {
  EXPECT_EQ(body(rmc_sentence(position(48.1173, -11.516667))),
            "GPRMC,120005.00,A,4807.0380,N,01131.0000,E,120.0,90.0,150625,3.0,E,A");
  EXPECT_EQ(body(gga_sentence(position(48.1173, -11.516667))), "GPGGA,120005.00,4807.0380,N,01131.0000,E,1,03,,,M,,M,,");
  struct Case {
    double lat, lon_west;
    const char* fields;
  };
  const Case cases[] = {
      {47.99999999, 0.0, "4800.0000,N,00000.0000,E"},   // 59.99999 minutes carry into the degree
      {-33.5025, 70.25, "3330.1500,S,07015.0000,W"},
      {0.0, -179.999999999, "0000.0000,N,18000.0000,E"},
  };
  for (const Case& c : cases) {
    const std::string gga = gga_sentence(position(c.lat, c.lon_west));
    EXPECT_EQ(gga.substr(17, 24), c.fields) << gga;
  }
  NmeaPosition demo = position(42, 71);
  demo.simulated = true;
  EXPECT_NE(gga_sentence(demo).find(",W,8,"), std::string::npos) << "quality 8: simulation";
  EXPECT_NE(rmc_sentence(demo).find(",S*"), std::string::npos) << "mode S: simulator";
}

TEST(NmeaSentences, EveryFieldAtItsLimitStaysWithinALine) {
  NmeaPosition p = position(-89.99999, -179.99999);
  p.ground_speed_kt = 99999;
  p.track_true = 359.96;  // rounds to 360.0: written 0.0
  p.mag_var = 180;
  p.seconds_of_day = 86399;
  NmeaLeg l = leg();
  std::strcpy(l.from_ident, "ABCDE");
  std::strcpy(l.to_ident, "VWXYZ");
  l.to_lat = -89.99999;
  l.to_lon = 179.99999;
  l.cross_track_nm = -12345;
  l.to_dist_nm = 10800;
  l.to_brg_true = -0.01;
  l.course_true = 720.5;
  l.closing_speed_kt = -99999;
  l.arrival_circle = l.perpendicular_passed = true;
  for (const std::string& s : {rmc_sentence(p), gga_sentence(p), rmb_sentence(l), apb_sentence(l), xte_sentence(l)})
    EXPECT_LE(s.size(), 82u) << s;
  EXPECT_EQ(body(rmc_sentence(p)), "GPRMC,235959.00,A,8959.9994,S,17959.9994,E,999.9,0.0,150625,180.0,W,A");
  // Cross-track at most 9.99 nm and range at most 999.9 nm in RMB.
  EXPECT_EQ(body(rmb_sentence(l)), "GPRMB,A,9.99,L,ABCDE,VWXYZ,8959.9994,S,17959.9994,W,999.9,0.0,-999.9,A,A");
  EXPECT_EQ(body(apb_sentence(l)), "GPAPB,A,A,999.99,L,N,A,A,357.5,M,VWXYZ,357.0,M,357.0,M,A");
}

TEST(NmeaSentences, SteeringAndArrival) {
  NmeaLeg l = leg();
  EXPECT_EQ(body(xte_sentence(l)), "GPXTE,A,A,0.50,L,N,A") << "right of course: steer left";
  l.cross_track_nm = 0.25;
  EXPECT_EQ(body(xte_sentence(l)), "GPXTE,A,A,0.25,R,N,A");
  EXPECT_EQ(body(rmb_sentence(l)), "GPRMB,A,0.25,R,KTWR,TWV,4203.0000,N,07100.0000,W,3.4,30.0,100.0,V,A");
  // Bearings magnetic: true + the variation (3 degrees east here).
  EXPECT_EQ(body(apb_sentence(l)), "GPAPB,A,A,0.25,R,N,V,V,24.5,M,TWV,27.0,M,27.0,M,A");
  l.perpendicular_passed = true;
  EXPECT_EQ(body(rmb_sentence(l)).substr(64), "A,A") << "past TO: arrived";
  EXPECT_EQ(body(apb_sentence(l)).substr(19, 3), "V,A");
  l.perpendicular_passed = false;
  l.arrival_circle = true;
  EXPECT_EQ(body(rmb_sentence(l)).substr(64), "A,A") << "within the arrival distance";
  EXPECT_EQ(body(apb_sentence(l)).substr(19, 3), "A,V");
}

TEST(NmeaSentences, IdentsLoseTheCharactersNmeaReserves) {
  EXPECT_EQ(nmea_waypoint_id("*HOME"), "HOME");
  EXPECT_EQ(nmea_waypoint_id("A,B$ "), "AB");
  EXPECT_EQ(nmea_waypoint_id("KTWR "), "KTWR");
}

}  // namespace
