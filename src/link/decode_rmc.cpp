// GPS-1: the recommended minimum sentence, from any talker.
//
//   $GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A
//   1 UTC time hhmmss   2 status, A = valid   3 latitude ddmm.mm   4 N/S
//   5 longitude dddmm.mm   6 E/W   7 ground speed, knots   8 track, degrees true
//   9 date ddmmyy   10 magnetic variation, degrees   11 E/W   12 mode (NMEA 2.3), N = none
#include <cstdio>
#include <cstdlib>

#include "link/decoders.h"
#include "link/fields.h"
#include "link/nav_fix.h"
#include "link/sentence.h"
#include "platform/clock.h"
#include "platform/service.h"

namespace {

constexpr std::int32_t SECONDS_PER_DAY = 86400;

FixDate newest_fix_date{0, 0, 0};

// The number of two characters of a text of at least from + 2 characters.
int two_digits(const char* text, int from) {
  const char part[3] = {text[from], text[from + 1], '\0'};
  return std::atoi(part);
}

std::int32_t seconds_of_day(const char* hhmmss) {
  char t[7] = {};
  for (int i = 0; i < 6 && hhmmss[i]; ++i) t[i] = hhmmss[i];
  return two_digits(t, 0) * 3600 + two_digits(t, 2) * 60 + two_digits(t, 4);
}

// The digits of field 9 (ddmmyy); false when it holds none.
bool sentence_date(const char* ddmmyy, int& year, int& month, int& day) {
  if (!(only_digits(ddmmyy) && ddmmyy[5] && !ddmmyy[6])) return false;
  day = two_digits(ddmmyy, 0);
  month = two_digits(ddmmyy, 2);
  year = pal::year_of_two_digits(two_digits(ddmmyy, 4));
  return true;
}

// The fix's date from field 9 (ddmmyy), else the clock's.
void fix_date(const char* ddmmyy, int& year, int& month, int& day) {
  if (sentence_date(ddmmyy, year, month, day)) return;
  const pal::DosDateTime now = pal::dos_get_datetime();
  year = now.year;
  month = now.month;
  day = now.day;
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

    // Most receivers of today leave the variation empty: it comes from the magnetic
    // model at the fix's position and date instead.
    const bool variation_given = only_digits(variation) && leading_number(variation) <= 180 &&
                                 (letter[0] == 'E' || letter[0] == 'W');
    if (!variation_given) {
      int year, month, day;
      get_field(field, 9, s, 6);
      fix_date(field, year, month, day);
      if (model_variation(fix.magvar, sizeof fix.magvar, fix.lat, fix.lon, year, month, day))
        fix.variation_missing = false;
    }

    get_field(field, 1, s, 6);
    std::int32_t seconds = seconds_of_day(field);
    if (seconds < last_fix_time) seconds += SECONDS_PER_DAY;
    if (seconds != last_fix_time) {
      fix.fix_time = seconds;
      // Kept for the NMEA output, which writes it as a calendar date.
      get_field(field, 9, s, 6);
      FixDate& d = newest_fix_date;
      if (!sentence_date(field, d.year, d.month, d.day) || d.month < 1 || d.month > 12 || d.day < 1 ||
          d.day > pal::days_in_month(d.year, d.month))
        d = {0, 0, 0};
      return;
    }
    // The same time stamp again: wait for the receiver's next sentence.
    pal::service();
  }
}
