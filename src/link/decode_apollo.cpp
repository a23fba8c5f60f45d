// APOLLO: one block of lines, each begun by STX or a carriage return and a letter,
// between ETX STX and ETX (7 data bits, even parity, 1200 bit/s):
//
//   AN 48 0704     latitude: hemisphere, degrees, minutes and hundredths
//   BE 011 3100    longitude
//   C350           track, degrees magnetic
//   D022           ground speed, knots
//   QE15           magnetic variation: E or W, degrees
#include <cstdio>
#include <cstdlib>

#include "link/decoders.h"
#include "link/nav_fix.h"

namespace {

constexpr char STX = '\x02';
constexpr char ETX = '\x03';
constexpr int BLOCK_MAX = 83;
constexpr int LAST_SEPARATOR = 81;
constexpr int FULL_CIRCLE_DEG = 360;

}  // namespace

void decode_apollo(RawFix& fix) {
  fix = RawFix{};
  fix.usable = true;
  // Room past the block for the widest line read from the last separator, all zero.
  char b[BLOCK_MAX + 1 + 16] = {};
  const char tag[] = {ETX, STX, '\0'};
  if (!read_sentence(tag, b, ETX, BLOCK_MAX)) return;

  bool seen_a = false, seen_b = false, seen_c = false, seen_d = false, seen_q = false;
  for (int i = 0; i <= LAST_SEPARATOR && !(seen_a && seen_b && seen_c && seen_d && seen_q); ++i) {
    if (b[i] != STX && b[i] != '\r') continue;
    const char* l = b + i;
    switch (l[1]) {
      case 'A':
        if (seen_a) break;
        seen_a = true;
        std::snprintf(fix.lat, sizeof fix.lat, "%c%c%c%c%c%c%c", l[2], l[4], l[5], l[7], l[8], l[9], l[10]);
        break;
      case 'B':
        if (seen_b) break;
        seen_b = true;
        std::snprintf(fix.lon, sizeof fix.lon, "%c%c%c%c%c%c%c%c", l[2], l[4], l[5], l[6], l[8], l[9],
                      l[10], l[11]);
        break;
      case 'C':
        if (seen_c) break;
        seen_c = true;
        std::snprintf(fix.track, sizeof fix.track, "%.3s", l + 2);
        break;
      case 'D':
        if (seen_d) break;
        seen_d = true;
        std::snprintf(fix.speed, sizeof fix.speed, "%.3s", l + 2);
        break;
      case 'Q':
        if (seen_q) break;
        seen_q = true;
        std::snprintf(fix.magvar, sizeof fix.magvar, "0%c%c%c", l[3], l[4], l[2]);
        break;
      default: break;
    }
  }

  // True track = magnetic track + variation (east positive), not reduced into 0 to 359.
  int variation = std::atoi(fix.magvar);
  if (fix.magvar[3] == 'E') variation = -variation;
  int track = std::atoi(fix.track) - variation;
  // A west variation larger than the magnetic track would go below 0: brought back by a
  // full circle, so the text keeps a meaningful track.
  if (track < 0) track += FULL_CIRCLE_DEG;
  std::snprintf(fix.track, sizeof fix.track, "%3d", track);
  fix.fix_time = clock_seconds();
}
