// $GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47
//   1 UTC time   2-5 position   6 fix quality, 0 = none   7 satellites   8 HDOP
//   9 altitude above mean sea level   10 its unit, M = metres   11, 12 geoid separation
#include "link/gga_altitude.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "link/sentence.h"
#include "platform/clock.h"

namespace {

constexpr double FEET_PER_METRE = 3.28084;

// The newest whole GGA line, kept as it came and read only when the altitude is asked for
// (once a map cycle), so that the reading of fixes pays for a copy alone.
char newest_line[CHECKED_LINE_MAX + 8];
int newest_length = 0;
bool heard = false;
std::int64_t heard_at_ms = 0;

bool is_upper(std::uint8_t b) { return b >= 'A' && b <= 'Z'; }

// One GGA line whose tag starts at line[0]; its altitude when it reports a fix.
bool gga_altitude_of(const char* line, int length, double& feet) {
  Sentence s;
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

// A whole GGA line from position k of the region into `line`; its length, 0 when it is not
// whole yet or longer than any sentence.
int copy_gga_line(const std::uint8_t* ring_bytes, int ring_size, int from, int count, int k, char* line, int room) {
  int length = 0;
  int at = (from + k) % ring_size;
  for (int end = k; end < count; ++end) {
    const std::uint8_t b = ring_bytes[at];
    if (end > k && (b == '\r' || b == '\n' || b == '$')) {
      // A line ended by the next "$" keeps it, so that only its checksum can prove it whole.
      if (b == '$') line[length++] = '$';
      return length;
    }
    if (length == room - 2) return 0;
    line[length++] = static_cast<char>(b);
    if (++at == ring_size) at = 0;
  }
  return 0;
}

}  // namespace

void note_gga_sentences(const std::uint8_t* ring_bytes, int ring_size, int from, int to) {
  // From `from` round to `to`: the whole ring when they meet. Most of it is zeroes already
  // consumed: the "$"s are found with memchr, the GGA tags among them remembered, and
  // only the newest whole GGA line is copied.
  int count = (to - from + ring_size) % ring_size;
  if (count == 0) count = ring_size;
  int starts[16];
  int found = 0;
  for (int k = 0; k + 6 <= count;) {
    const int at = (from + k) % ring_size;
    const int run = std::min(count - k, ring_size - at);
    const auto* dollar = static_cast<const std::uint8_t*>(std::memchr(ring_bytes + at, '$', static_cast<std::size_t>(run)));
    if (!dollar) {
      k += run;
      continue;
    }
    const int tag_at = static_cast<int>(dollar - ring_bytes);
    k += tag_at - at;
    if (k + 6 > count) break;
    std::uint8_t tag[6];
    for (int i = 0, p = tag_at; i < 6; ++i, p = p + 1 == ring_size ? 0 : p + 1) tag[i] = ring_bytes[p];
    if (is_upper(tag[1]) && is_upper(tag[2]) && tag[3] == 'G' && tag[4] == 'G' && tag[5] == 'A') starts[found++ % 16] = k;
    ++k;
  }
  // The newest first; an older one when it is cut short.
  char line[sizeof newest_line];
  for (int i = found - 1; i >= 0 && i >= found - 16; --i) {
    const int length = copy_gga_line(ring_bytes, ring_size, from, count, starts[i % 16], line, sizeof line);
    if (length == 0) continue;
    std::memcpy(newest_line, line, static_cast<std::size_t>(length));
    newest_length = length;
    heard = true;
    heard_at_ms = pal::dos_clock_ms();
    return;
  }
}

bool gga_altitude_ft(double& feet) {
  if (!heard || pal::dos_clock_ms() - heard_at_ms > GGA_FRESH_MS) return false;
  return gga_altitude_of(newest_line, newest_length, feet);
}

void reset_gga_altitude() { heard = false; }
