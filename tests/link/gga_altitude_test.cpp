// The altitude of GGA sentences, heard as the receiver sends them: the newest whole GGA
// that has arrived, whatever the interface reads; not a GGA without a fix, with a wrong
// checksum or no altitude, nor one still to come.
#include <cmath>

#include "link/gga_altitude.h"
#include "link/heard_sentences.h"
#include "link/link_fixture.h"

namespace {

const std::string RMC = nmea("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
const std::string GLL_VTG = nmea("GPGLL,4807.038,N,01131.000,E,123519,A") + nmea("GPVTG,084.4,T,087.5,M,022.4,N,041.5,K");
std::string gga(const char* quality, const char* altitude) {
  return nmea(std::string("GPGGA,123519,4807.038,N,01131.000,E,") + quality + ",08,0.9," + altitude + ",M,46.9,M,,");
}

struct Case {
  const char* what;
  char interface;
  std::string stream;
  double feet;  // < 0: no altitude
};

TEST_F(LinkTest, GgaAltitudeIsHeardBeforeTheFix) {
  std::string bad_checksum = gga("1", "545.4");
  bad_checksum[bad_checksum.size() - 3] = bad_checksum[bad_checksum.size() - 3] == '0' ? '1' : '0';
  const Case cases[] = {
      {"GGA then RMC", '1', gga("1", "545.4") + RMC, 545.4 * 3.28084},
      {"another talker, then GLL and VTG", '2', "$GN" + gga("2", "-12.0").substr(3) + GLL_VTG, -12.0 * 3.28084},
      {"no fix", '1', gga("0", "545.4") + RMC, -1},
      {"no altitude", '1', gga("1", "") + RMC, -1},
      {"a wrong checksum", '1', bad_checksum + RMC, -1},
      {"GGA only after the fix", '1', RMC + gga("1", "545.4"), -1},
      {"the newest GGA has lost the fix", '1', gga("1", "545.4") + gga("0", "545.4") + RMC, -1},
      {"the newest of two", '1', gga("1", "100.0") + gga("1", "200.0") + RMC, 200.0 * 3.28084},
  };
  for (const Case& c : cases) {
    forget_heard_sentences();
    decode(c.interface, c.stream);
    double feet = 0;
    const bool heard = gga_altitude_ft(feet);
    EXPECT_EQ(heard, c.feet >= 0) << c.what;
    if (heard && c.feet >= 0) {
      EXPECT_NEAR(feet, c.feet, 0.01) << c.what;
    }
    if (serial_active) serial_stop();
  }
}

}  // namespace
