// GPS-2 and LOR-1: position from GLL, then speed, track and variation from VTG.
//
//   $GPGLL,4916.45,N,12311.12,W,225444,A,A*5C
//   1 latitude ddmm.mm   2 N/S   3 longitude dddmm.mm   4 E/W   5 UTC time
//   6 status, A = valid (when present)   7 mode (NMEA 2.3)
//
//   $GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48
//   1 track, degrees true   2 T   3 track, degrees magnetic   4 M
//   5 ground speed, knots   6 N   7 ground speed, km/h   8 K
#include <cstdio>
#include <cstdlib>

#include "link/decoders.h"
#include "link/fields.h"
#include "link/nav_fix.h"
#include "link/sentence.h"

namespace {
constexpr int HALF_CIRCLE_DEG = 180;
constexpr int FULL_CIRCLE_DEG = 360;
}  // namespace

void decode_gll_vtg(RawFix& fix, const char* gll_tag, const char* vtg_tag, bool gps) {
  fix = RawFix{};
  fix.usable = true;
  fix.fix_time = clock_seconds();
  Sentence s;
  char field[16];
  char letter[2];

  if (!read_nmea(gll_tag, s)) return;
  if (!s.intact) fix.usable = false;
  position_fields(fix, s, 1);
  // A receiver without a fix still sends its last position, with status V.
  get_field(letter, 6, s, 1);
  if (letter[0] && letter[0] != 'A') fix.usable = false;

  // The VTG sent after this GLL: the reader has consumed the GLL and what came before it.
  if (!read_nmea(vtg_tag, s)) return;
  if (!s.intact) fix.usable = false;
  get_field(field, 5, s, 5);
  cut_at_point(fix.speed, sizeof fix.speed, field);
  get_field(field, 1, s, 5);
  cut_at_point(fix.track, sizeof fix.track, field);
  if (!fix.track[0]) {
    // No true track: a Loran receiver's fix stays invalid, the variation empty. A GPS
    // receiver standing still (on the ramp, where the pilot verifies the position) sends
    // no track at all: its variation comes from the magnetic model, and the track is 0
    // as for an RMC without one.
    if (gps) clock_date_variation(fix);
    return;
  }

  char magnetic[8];
  get_field(field, 3, s, 5);
  cut_at_point(magnetic, sizeof magnetic, field);
  if (!only_digits(magnetic)) {
    // Many receivers of today leave the magnetic track empty, which would make the
    // variation the true track: the variation comes from the magnetic model instead.
    clock_date_variation(fix);
    return;
  }
  // The short way round: true 005 and magnetic 355 are a variation of 10 east, not 350.
  int difference = (std::atoi(fix.track) - std::atoi(magnetic)) % FULL_CIRCLE_DEG;
  if (difference > HALF_CIRCLE_DEG) difference -= FULL_CIRCLE_DEG;
  if (difference < -HALF_CIRCLE_DEG) difference += FULL_CIRCLE_DEG;
  char side = 'E';
  if (difference < 0) {
    side = 'W';
    difference = -difference;
  }
  std::snprintf(fix.magvar, sizeof fix.magvar, "%3d%c", difference, side);
}
