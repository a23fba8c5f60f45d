// GPS-2 and LOR-1: position from GLL, then speed, track and variation from VTG.
//
//   $GPGLL,4916.45,N,12311.12,W,225444,A,A*5C
//   1 latitude ddmm.mm   2 N/S   3 longitude dddmm.mm   4 E/W   5 UTC time
//   6 status, A = valid (when present)   7 mode (NMEA 2.3)
//
//   $GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48
//   1 track, degrees true   2 T   3 track, degrees magnetic   4 M
//   5 ground speed, knots   6 N   7 ground speed, km/h   8 K
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "link/decoders.h"
#include "link/fields.h"
#include "link/nav_fix.h"
#include "platform/clock.h"

namespace {
constexpr int GLL_MAX = 60;
constexpr int VTG_MAX = 45;
constexpr int VARIATION_LIMIT_DEG = 180;
}  // namespace

void decode_gll_vtg(RawFix& fix, const char* gll_tag, const char* vtg_tag,
                    bool gps) {
  fix = RawFix{};
  fix.usable = true;
  fix.fix_time = clock_seconds();
  char s[GLL_MAX + 1];
  char field[16];
  char letter[2];

  if (!read_sentence(gll_tag, s, '\r', GLL_MAX)) return;
  if (!checksum_good(last_tag_found(), s)) fix.usable = false;
  position_fields(fix, s, 1);
  if (gps) {
    // A receiver without a fix still sends its last position, with status V.
    get_field(letter, 6, s, 1);
    if (letter[0] && letter[0] != 'A') fix.usable = false;
  }

  char v[VTG_MAX + 1];
  if (!read_sentence(vtg_tag, v, '\r', VTG_MAX)) return;
  if (!checksum_good(last_tag_found(), v)) fix.usable = false;
  get_field(field, 5, v, 5);
  cut_at_point(fix.speed, sizeof fix.speed, field);
  get_field(field, 1, v, 5);
  cut_at_point(fix.track, sizeof fix.track, field);
  const pal::DosDateTime today = pal::dos_get_datetime();
  if (!fix.track[0]) {
    // No true track: a Loran receiver's fix stays invalid, the variation empty. A GPS
    // receiver standing still (on the ramp, where the pilot verifies the position) sends
    // no track at all: its variation comes from the magnetic model, and the track is 0
    // as for an RMC without one.
    if (gps) model_variation(fix.magvar, sizeof fix.magvar, fix.lat, fix.lon, today.year, today.month, today.day);
    return;
  }

  char magnetic[8];
  get_field(field, 3, v, 5);
  cut_at_point(magnetic, sizeof magnetic, field);
  double difference = std::atoi(fix.track) - std::atoi(magnetic);
  char side = 'E';
  if (difference < 0) {
    side = 'W';
    difference = -difference;
  }
  std::snprintf(fix.magvar, sizeof fix.magvar, "%3.0lf%c", difference, side);
  // Many receivers of today leave the magnetic track empty, which would make the
  // variation the true track: the variation comes from the magnetic model instead.
  if (gps && (!only_digits(magnetic) || difference > VARIATION_LIMIT_DEG))
    model_variation(fix.magvar, sizeof fix.magvar, fix.lat, fix.lon, today.year, today.month, today.day);
}
