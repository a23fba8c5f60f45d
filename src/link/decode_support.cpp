// What the NMEA decoders share: position texts, the clock's seconds, the variation model.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "db/magnetic_model.h"
#include "link/decoders.h"
#include "link/fields.h"
#include "link/fix_position.h"
#include "platform/clock.h"

namespace {
constexpr std::int64_t SECONDS_1970_TO_1980 = 315532800;
}

std::int32_t clock_seconds() {
  return static_cast<std::int32_t>(pal::dos_clock_ms() / 1000 - SECONDS_1970_TO_1980);
}

void position_text(char* text, int width, const char* hemisphere, const char* number) {
  char digits[16];
  digits_without_point(digits, sizeof digits, number, width + 1);
  text[0] = hemisphere[0];
  int i = 0;
  while (i + 1 < width && digits[i]) {
    text[i + 1] = digits[i];
    ++i;
  }
  text[i + 1] = '\0';
  text[width] = '\0';
}

bool model_variation(char* magvar, int size, const char* lat_text, const char* lon_text,
                     int year, int month, int day) {
  const bool lat_ok = (lat_text[0] == 'N' || lat_text[0] == 'S') && all_digits(lat_text + 1, 6);
  const bool lon_ok = (lon_text[0] == 'E' || lon_text[0] == 'W') && all_digits(lon_text + 1, 7);
  if (!lat_ok || !lon_ok) return false;
  const int west = magnetic_variation_west(latitude_of_text(lat_text), longitude_of_text(lon_text),
                                           year, month, day);
  std::snprintf(magvar, static_cast<std::size_t>(size), "%03d%c", std::abs(west), west > 0 ? 'W' : 'E');
  return true;
}
