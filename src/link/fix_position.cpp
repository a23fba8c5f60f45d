#include "link/fix_position.h"

#include <cstdlib>
#include <cstring>

namespace {

// The number in `count` characters from `from` (leading blanks skipped, as atoi does).
int part(const char* text, int from, int count) {
  char digits[8] = {};
  const int length = static_cast<int>(std::strlen(text));
  for (int i = 0; i < count && from + i < length; ++i) digits[i] = text[from + i];
  return std::atoi(digits);
}

double degrees(const char* text, int degree_digits) {
  return part(text, 1, degree_digits) + part(text, 1 + degree_digits, 2) / 60.0 +
         part(text, 3 + degree_digits, 2) / 6000.0;
}

}  // namespace

double latitude_of_text(const char* lat_text) {
  const double lat = degrees(lat_text, 2);
  return lat_text[0] == 'S' ? -lat : lat;
}

double longitude_of_text(const char* lon_text) {
  const double lon = degrees(lon_text, 3);
  return lon_text[0] == 'E' ? -lon : lon;
}
