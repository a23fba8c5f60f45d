#include "db/coordinates.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int DEG_MIN_TEXT_SIZE = 15;

void blanks_to_zeros(char* text, int count) {
  for (int i = 0; i < count && text[i]; ++i)
    if (text[i] == ' ') text[i] = '0';
}

// South latitudes and east longitudes: the sign stands once, in front of the degrees,
// and the parts after it are those of the magnitude ("-33:52.10", "-002:20.00"), so the
// text is one character longer than a north or west one. Pilots read a leading minus as
// south or east; signs on every part would not be read at all.
void format_coordinate(std::int32_t value, char separator, int degree_digits, char* text,
                       std::size_t size) {
  const bool negative = value < 0;
  const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(value));
  const auto degrees = static_cast<int>(magnitude / 36000);
  const auto minutes = static_cast<int>((magnitude - 36000 * std::int64_t{degrees}) / 600);
  const auto rest = static_cast<int>(magnitude - 36000 * std::int64_t{degrees} - 600 * minutes);
  // Hundredths of a minute are taken from the tenths of seconds, not from the whole seconds
  // (which gives the same for whole seconds): a position typed as 33:56.48 is 28.8 seconds,
  // and dropping the 0.8 first would show it as 33:56.46 and move the waypoint by that
  // much at every Modify passed over without a change.
  const int seconds = separator == '.' ? rest / 6 : rest / 10;
  char work[64];
  std::snprintf(work, sizeof work, "%s%*d:%2d%c%2d", negative ? "-" : "", degree_digits, degrees,
                minutes, separator, seconds);
  blanks_to_zeros(work + (negative ? 1 : 0), degree_digits + 6);
  const std::size_t length = std::min(std::strlen(work), size - 1);
  std::memcpy(text, work, length);
  text[length] = '\0';
}

}  // namespace

// South and east values as in format_lat_lon: one sign in front, then the degrees and
// minutes of the magnitude ("-033:56.48"). A sign on each part, with the blanks made zeros,
// would read "0-9:-1.37" for 9 degrees 1.37 minutes east and overrun the choice screen.
const char* format_deg_min(double degrees, int slot) {
  static char texts[2][DEG_MIN_TEXT_SIZE];
  char* text = texts[slot == 1 ? 1 : 0];
  const bool negative = degrees < 0.0;
  const double magnitude = negative ? -degrees : degrees;
  const int whole = static_cast<int>(magnitude);  // truncated toward zero
  const auto minutes = static_cast<float>((magnitude - whole) * 60.0);
  std::snprintf(text, DEG_MIN_TEXT_SIZE, "%s%3d:%5.2f", negative ? "-" : "", whole,
                static_cast<double>(minutes));
  blanks_to_zeros(text, DEG_MIN_TEXT_SIZE);
  return text;
}

LatLonText format_lat_lon(std::int32_t lat, std::int32_t lon, char separator) {
  LatLonText text{};
  format_coordinate(lat, separator, 2, text.lat, sizeof text.lat);
  format_coordinate(lon, separator, 3, text.lon, sizeof text.lon);
  return text;
}
