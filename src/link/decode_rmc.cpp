// GPS-1: the recommended minimum sentence, from any talker.
//
//   $GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A
//   1 UTC time hhmmss   2 status, A = valid   3 latitude ddmm.mm   4 N/S
//   5 longitude dddmm.mm   6 E/W   7 ground speed, knots   8 track, degrees true
//   9 date ddmmyy   10 magnetic variation, degrees   11 E/W   12 mode (NMEA 2.3), N = none
#include <cstdio>

#include "link/decoders.h"
#include "link/fields.h"
#include "link/nav_fix.h"
#include "link/sentence.h"
#include "platform/clock.h"
#include "platform/service.h"

namespace {

constexpr std::int32_t SECONDS_PER_DAY = 86400;

FixDate newest_fix_date{0, 0, 0};

std::int32_t seconds_of_day(const char* hhmmss) {
  char t[7] = {};
  for (int i = 0; i < 6 && hhmmss[i]; ++i) t[i] = hhmmss[i];
  return two_digits(t, 0) * 3600 + two_digits(t, 2) * 60 + two_digits(t, 4);
}

}  // namespace

FixDate last_fix_date() { return newest_fix_date; }
void forget_fix_date() { newest_fix_date = {0, 0, 0}; }

void decode_rmc(RawFix& fix, std::int32_t last_fix_time) {
  Sentence s;
  char field[16];
  char letter[2];
  for (;;) {
    fix = RawFix{};
    fix.usable = true;
    if (!read_nmea("$??RMC", s)) return;

    position_fields(fix, s, 3);
    get_field(field, 7, s, 5);
    cut_at_point(fix.speed, sizeof fix.speed, field);
    get_field(field, 8, s, 5);
    cut_at_point(fix.track, sizeof fix.track, field);
    char variation[8];
    get_field(field, 10, s, 5);
    cut_at_point(variation, sizeof variation, field);
    get_field(letter, 11, s, 1);
    std::snprintf(fix.magvar, sizeof fix.magvar, "%s%s", variation, letter);
    fix.magvar[4] = '\0';
    fix.variation_missing = fix.magvar[0] == '*';

    // A receiver without a fix still sends its last position: status V, or mode N.
    char status[2], mode[2];
    get_field(status, 2, s, 1);
    get_field(mode, 12, s, 1);
    if (!s.intact || status[0] != 'A' || mode[0] == 'N') {
      fix.usable = false;
      return;
    }

    // Field 9, the fix's date: kept for the NMEA output only when it is a day of the
    // calendar; the magnetic model takes its digits as they are (it holds any date).
    get_field(field, 9, s, 6);
    FixDate date{0, 0, 0};
    ddmmyy_date(field, date.year, date.month, date.day);

    // Most receivers of today leave the variation empty: it comes from the magnetic
    // model at the fix's position and date (else the clock's) instead.
    const bool variation_given = only_digits(variation) && leading_number(variation) <= 180 &&
                                 (letter[0] == 'E' || letter[0] == 'W');
    if (!variation_given) {
      FixDate model_date{0, 0, 0};
      if (!ddmmyy_digits(field, model_date.year, model_date.month, model_date.day)) {
        const pal::DosDateTime now = pal::dos_get_datetime();
        model_date = {now.year, now.month, now.day};
      }
      if (model_variation(fix.magvar, sizeof fix.magvar, fix.lat, fix.lon, model_date.year, model_date.month,
                          model_date.day))
        fix.variation_missing = false;
    }

    get_field(field, 1, s, 6);
    std::int32_t seconds = seconds_of_day(field);
    if (seconds < last_fix_time) seconds += SECONDS_PER_DAY;
    if (seconds != last_fix_time) {
      fix.fix_time = seconds;
      // Kept for the NMEA output, which writes it as a calendar date.
      newest_fix_date = date;
      return;
    }
    // The same time stamp again: wait for the receiver's next sentence.
    pal::service();
  }
}
