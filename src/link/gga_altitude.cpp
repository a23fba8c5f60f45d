// $GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47
//   1 UTC time   2-5 position   6 fix quality, 0 = none   7 satellites   8 HDOP
//   9 altitude above mean sea level   10 its unit, M = metres   11, 12 geoid separation
#include "link/gga_altitude.h"

#include <cstdlib>
#include <cstring>

#include "link/heard_sentences.h"
#include "link/sentence.h"
#include "nav/geodesy.h"
#include "platform/clock.h"

bool gga_altitude_text(const Sentence& gga, char* out, int max_chars) {
  char quality[4], unit[4];
  get_field(quality, 6, gga, 2);
  get_field(out, 9, gga, max_chars);
  get_field(unit, 10, gga, 2);
  return quality[0] != '\0' && quality[0] != '0' && out[0] != '\0' && std::strcmp(unit, "M") == 0;
}

bool gga_altitude_ft(double& feet) {
  std::int64_t heard_at_ms = 0;
  const Sentence* gga = last_heard_gga(&heard_at_ms);
  if (!gga || pal::dos_clock_ms() - heard_at_ms > GGA_FRESH_MS) return false;
  char altitude[16];
  if (!gga_altitude_text(*gga, altitude, 12)) return false;
  char* end = nullptr;
  const double metres = std::strtod(altitude, &end);
  if (end == altitude || *end != '\0') return false;
  feet = metres * FEET_PER_METRE;
  return true;
}
