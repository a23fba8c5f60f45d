// LOR-2: the Loran recommended minimum sentence.
//
//   $LCRMA,A,4807.03,N,01131.00,E,,,005.5,054.7,003.1,W*hh
//   1 status   2 latitude ddmm.mm   3 N/S   4 longitude dddmm.mm   5 E/W
//   6, 7 time differences   8 ground speed, knots   9 track, degrees true
//   10 magnetic variation, degrees   11 E/W
#include <cstdio>

#include "link/decoders.h"
#include "link/fields.h"
#include "link/nav_fix.h"

namespace {
constexpr int RMA_MAX = 60;
}

void decode_rma(RawFix& fix) {
  fix = RawFix{};
  fix.usable = true;
  fix.fix_time = clock_seconds();
  char s[RMA_MAX + 1];
  char field[16];
  if (!read_sentence("$LCRMA", s, '\r', RMA_MAX)) return;
  if (!checksum_good(last_tag_found(), s)) fix.usable = false;
  position_fields(fix, s, 2);
  get_field(field, 8, s, 5);
  cut_at_point(fix.speed, sizeof fix.speed, field);
  get_field(fix.track, 9, s, 3);
  char variation[8];
  char letter[2];
  get_field(field, 10, s, 3);
  cut_at_point(variation, sizeof variation, field);
  get_field(letter, 11, s, 1);
  std::snprintf(fix.magvar, sizeof fix.magvar, "%s%s", variation, letter);
  fix.magvar[4] = '\0';
}
