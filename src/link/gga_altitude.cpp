// $GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47
//   1 UTC time   2-5 position   6 fix quality, 0 = none   7 satellites   8 HDOP
//   9 altitude above mean sea level   10 its unit, M = metres   11, 12 geoid separation
#include "link/gga_altitude.h"

#include <cstdlib>
#include <cstring>

#include "link/sentence.h"
#include "platform/clock.h"

namespace {

constexpr double FEET_PER_METRE = 3.28084;

bool heard = false;
double last_feet = 0.0;
std::int64_t heard_at_ms = 0;

bool is_upper(std::uint8_t b) { return b >= 'A' && b <= 'Z'; }

// One GGA line whose tag starts at line[0]; its altitude when it reports a fix.
bool gga_altitude_of(const char* line, int length, double& feet) {
  Sentence s{};
  char tag[7];
  std::memcpy(tag, line, 6);
  tag[6] = '\0';
  int n = 0;
  for (int i = 5; i < length && line[i] != '\r' && line[i] != '\n' && n < CHECKED_LINE_MAX + 1; ++i)
    s.text[n++] = line[i];
  s.text[n] = '\0';
  split_sentence(s, tag);
  if (!s.intact) return false;
  char quality[4], altitude[16], unit[4];
  get_field(quality, 6, s, 2);
  get_field(altitude, 9, s, 12);
  get_field(unit, 10, s, 1);
  if (quality[0] == '\0' || quality[0] == '0' || altitude[0] == '\0' || unit[0] != 'M') return false;
  char* end = nullptr;
  const double metres = std::strtod(altitude, &end);
  if (end == altitude || *end != '\0') return false;
  feet = metres * FEET_PER_METRE;
  return true;
}

}  // namespace

void note_gga_sentences(const std::uint8_t* ring_bytes, int ring_size, int from, int to) {
  char bytes[2048];
  // From `from` round to `to`: the whole ring when they meet.
  int count = (to - from + ring_size) % ring_size;
  if (count == 0) count = ring_size;
  if (count > static_cast<int>(sizeof bytes)) count = static_cast<int>(sizeof bytes);
  for (int k = 0; k < count; ++k) bytes[k] = static_cast<char>(ring_bytes[(from + k) % ring_size]);
  for (int i = 0; i + 6 <= count; ++i) {
    if (bytes[i] != '$' || !is_upper(static_cast<std::uint8_t>(bytes[i + 1])) ||
        !is_upper(static_cast<std::uint8_t>(bytes[i + 2])) || std::memcmp(bytes + i + 3, "GGA", 3) != 0)
      continue;
    int end = i + 6;
    while (end < count && bytes[end] != '\r' && bytes[end] != '\n' && bytes[end] != '$') ++end;
    if (end == count) break;  // not whole yet
    double feet = 0.0;
    // A line ended by the next "$" keeps it, so that only its checksum can prove it whole.
    if (gga_altitude_of(bytes + i, end - i + (bytes[end] == '$' ? 1 : 0), feet)) {
      heard = true;
      last_feet = feet;
      heard_at_ms = pal::dos_clock_ms();
    }
  }
}

bool gga_altitude_ft(double& feet) {
  if (!heard || pal::dos_clock_ms() - heard_at_ms > GGA_FRESH_MS) return false;
  feet = last_feet;
  return true;
}

void reset_gga_altitude() { heard = false; }
