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
#include "link/sentence.h"

void decode_rma(RawFix& fix) {
  fix = RawFix{};
  fix.usable = true;
  fix.fix_time = clock_seconds();
  Sentence s;
  char field[16];
  if (!read_nmea("$LCRMA", s)) return;
  char status[2];
  get_field(status, 1, s, 1);
  // A void sentence carries the last position, not a fix.
  if (!s.intact || status[0] == 'V') fix.usable = false;
  position_fields(fix, s, 2);
  get_field(field, 8, s, 5);
  cut_at_point(fix.speed, sizeof fix.speed, field);
  get_field(fix.track, 9, s, 3);
  char variation[8];
  char letter[2];
  get_field(field, 10, s, 3);
  cut_at_point(variation, sizeof variation, field);
  get_field(letter, 11, s, 1);
  if (only_digits(variation) && (letter[0] == 'E' || letter[0] == 'W')) {
    std::snprintf(fix.magvar, sizeof fix.magvar, "%s%s", variation, letter);
    fix.magvar[4] = '\0';
  } else {
    // No variation sent (or half of one): the magnetic model's, as for the GPS receivers.
    clock_date_variation(fix);
  }
}
