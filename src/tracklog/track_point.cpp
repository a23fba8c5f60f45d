#include "tracklog/track_point.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/settings.h"
#include "app/time_zones.h"
#include "link/fields.h"
#include "link/gga_altitude.h"
#include "link/heard_sentences.h"
#include "link/nav_fix.h"
#include "link/sentence.h"
#include "platform/clock.h"

namespace {

// Where each nav interface's sentences keep what the point needs (field numbers; 0
// none). The Apollo's blocks give nothing finer than the fix's texts.
struct PointFields {
  char nav_interface;
  const char* position_type;  // the sentence of the position
  int lat_field;              // latitude; hemisphere, longitude, hemisphere follow
  int time_field;             // UTC hhmmss[.ss] in the position sentence
  int date_field;             // UTC ddmmyy in the position sentence
  const char* motion_type;    // the sentence of speed and track
  int speed_field;            // knots
  int track_field;            // degrees true
};

constexpr PointFields POINT_FIELDS[] = {
    {'1', "RMC", 3, 1, 9, "RMC", 7, 8},
    {'2', "GLL", 1, 5, 0, "VTG", 5, 1},
    {'3', "GLL", 1, 5, 0, "VTG", 5, 1},
    {'4', "RMA", 2, 0, 0, "RMA", 8, 9},
};

const PointFields* point_fields_of(char nav_interface) {
  for (const PointFields& row : POINT_FIELDS)
    if (row.nav_interface == nav_interface) return &row;
  return nullptr;
}

constexpr int GGA_TIME_FIELD = 1;
constexpr int FIELD_MAX = 31;
constexpr int MAX_DEGREE_DECIMALS = 12;

// A decimal number as xsd:decimal takes it: digits, at most one point, a sign in front.
bool is_decimal(const char* text) {
  int digits = 0, points = 0;
  for (const char* c = (*text == '-' || *text == '+') ? text + 1 : text; *c; ++c) {
    if (std::isdigit(static_cast<unsigned char>(*c)))
      ++digits;
    else if (*c == '.')
      ++points;
    else
      return false;
  }
  return digits > 0 && points <= 1;
}

// A text that does not fit is no text: a number cut short would be another number.
bool copy_text(char* out, int size, const char* text) {
  const std::size_t length = std::strlen(text);
  if (length >= static_cast<std::size_t>(size)) {
    out[0] = '\0';
    return false;
  }
  std::memcpy(out, text, length + 1);
  return true;
}

// A field of `s` into `out` (FIELD_MAX + 1 bytes).
void field_of(const Sentence& s, int n, char* out) { get_field(out, n, s, FIELD_MAX); }

// How an NMEA angle is written and how far it may go.
struct AngleForm {
  int degree_digits;
  int most_degrees;
  char positive_letter, negative_letter;
};
constexpr AngleForm LATITUDE = {2, 90, 'N', 'S'};
constexpr AngleForm LONGITUDE = {3, 180, 'E', 'W'};

// An NMEA angle "dddmm.mmmm" and its hemisphere letter as decimal degrees with as many
// decimals as keep every digit the receiver sent (three more than its minutes have).
// False when the field is not such an angle, or lies outside the earth.
bool decimal_degrees(const char* number, const char* hemisphere, const AngleForm& form, char* out, int size) {
  const int degree_digits = form.degree_digits;
  const char* point = std::strchr(number, '.');
  const int whole = point ? static_cast<int>(point - number) : static_cast<int>(std::strlen(number));
  if (whole != degree_digits + 2 || !is_decimal(number) || number[0] == '-' || number[0] == '+') return false;
  if ((hemisphere[0] != form.positive_letter && hemisphere[0] != form.negative_letter) || hemisphere[1] != '\0')
    return false;
  const int minute_decimals = point ? static_cast<int>(std::strlen(point + 1)) : 0;
  // Past twelve decimals of a degree (a tenth of a micrometre) a double has no more.
  const int decimals = minute_decimals + 3 < MAX_DEGREE_DECIMALS ? minute_decimals + 3 : MAX_DEGREE_DECIMALS;
  char degrees_text[4] = {};
  std::memcpy(degrees_text, number, static_cast<std::size_t>(degree_digits));
  const double minutes = std::atof(number + degree_digits);
  const double value = std::atoi(degrees_text) + minutes / 60.0;
  if (minutes >= 60.0 || value > form.most_degrees) return false;
  const bool negative = hemisphere[0] == form.negative_letter;
  std::snprintf(out, static_cast<std::size_t>(size), "%s%.*f", negative && value != 0 ? "-" : "", decimals, value);
  return true;
}

// The fix's own position texts ("N480703", hundredths of a minute) as decimal degrees.
bool degrees_of_fix_text(const char* text, const AngleForm& form, char* out, int size) {
  char number[16];
  std::snprintf(number, sizeof number, "%.*s.%s", form.degree_digits + 2, text + 1, text + 3 + form.degree_digits);
  const char hemisphere[2] = {text[0], '\0'};
  return decimal_degrees(number, hemisphere, form, out, size);
}

// A number as the sentence gave it (leading zeros and decimals kept), else nothing.
void number_or_empty(const char* text, char* out, int size) { copy_text(out, size, is_decimal(text) ? text : ""); }

bool digits_at(const char* text, int count) {
  for (int i = 0; i < count; ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

// The time of a point: the sentence's UTC time of day ("hhmmss" and decimals) on its
// date (ddmmyy), else on the clock's UTC date (the day that is nearer when the two are
// either side of midnight); without a time in the sentence, the clock's UTC time.
void point_time(const char* hhmmss, const char* ddmmyy, char* out, int size) {
  constexpr std::int64_t MS_PER_DAY = 86400000;
  const std::int64_t clock_ms = utc_clock_ms();
  pal::DosDateTime t = pal::clock_datetime_of_ms(clock_ms);
  const char* fraction = "";
  const bool sentence_time = digits_at(hhmmss, 6) && (hhmmss[6] == '\0' || (hhmmss[6] == '.' && is_decimal(hhmmss + 6)));
  // A time of day or a date that is none is not taken (the clock's instead).
  const bool time_valid =
      sentence_time && two_digits(hhmmss, 0) < 24 && two_digits(hhmmss, 2) < 60 && two_digits(hhmmss, 4) < 60;
  int year, month, day;
  const bool date_valid = ddmmyy_date(ddmmyy, year, month, day);
  if (time_valid) {
    const int clock_seconds_of_day = t.hour * 3600 + t.minute * 60 + t.second;
    t.hour = two_digits(hhmmss, 0);
    t.minute = two_digits(hhmmss, 2);
    t.second = two_digits(hhmmss, 4);
    fraction = hhmmss + 6;
    if (date_valid) {
      t.year = year;
      t.month = month;
      t.day = day;
    } else {
      const int difference = t.hour * 3600 + t.minute * 60 + t.second - clock_seconds_of_day;
      const std::int64_t day_ms = difference > 43200 ? -MS_PER_DAY : difference < -43200 ? MS_PER_DAY : 0;
      const pal::DosDateTime nearer = pal::clock_datetime_of_ms(clock_ms + day_ms);
      t.year = nearer.year;
      t.month = nearer.month;
      t.day = nearer.day;
    }
  }
  // Decimals of a second beyond nanoseconds are left off.
  char text[128];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%.10sZ", t.year, t.month, t.day, t.hour, t.minute,
                t.second, fraction);
  copy_text(out, size, text);
}

}  // namespace

bool track_point_of(const NavFix& fix, double track_deg, TrackPoint& point) {
  point = TrackPoint{};
  const PointFields* fields = point_fields_of(settings.nav_interface);
  const Sentence* position = fields ? last_read_sentence(fields->position_type) : nullptr;
  const Sentence* motion = fields ? last_read_sentence(fields->motion_type) : nullptr;
  char number[FIELD_MAX + 1], letter[FIELD_MAX + 1];

  bool precise = false;
  if (position) {
    field_of(*position, fields->lat_field, number);
    field_of(*position, fields->lat_field + 1, letter);
    precise = decimal_degrees(number, letter, LATITUDE, point.lat, sizeof point.lat);
    field_of(*position, fields->lat_field + 2, number);
    field_of(*position, fields->lat_field + 3, letter);
    precise = precise && decimal_degrees(number, letter, LONGITUDE, point.lon, sizeof point.lon);
  }
  if (!precise && !(degrees_of_fix_text(fix.lat_text, LATITUDE, point.lat, sizeof point.lat) &&
                    degrees_of_fix_text(fix.lon_text, LONGITUDE, point.lon, sizeof point.lon)))
    return false;

  char hhmmss[FIELD_MAX + 1] = "", ddmmyy[FIELD_MAX + 1] = "";
  if (position && fields->time_field) field_of(*position, fields->time_field, hhmmss);
  if (position && fields->date_field) field_of(*position, fields->date_field, ddmmyy);
  point_time(hhmmss, ddmmyy, point.time, sizeof point.time);
  if (digits_at(hhmmss, 6)) copy_text(point.gga_time, sizeof point.gga_time, hhmmss);

  if (motion) {
    field_of(*motion, fields->speed_field, number);
    number_or_empty(number, point.speed_kt, sizeof point.speed_kt);
    field_of(*motion, fields->track_field, number);
    number_or_empty(number, point.track_deg, sizeof point.track_deg);
  } else {
    number_or_empty(fix.speed_text, point.speed_kt, sizeof point.speed_kt);
    std::snprintf(point.track_deg, sizeof point.track_deg, "%.0f", track_deg);
  }
  return true;
}

bool take_gga_altitude(TrackPoint& point) {
  const Sentence* gga = last_heard_gga();
  if (!gga || !point.gga_time[0]) return false;
  char text[FIELD_MAX + 1];
  field_of(*gga, GGA_TIME_FIELD, text);
  // The same time of day, however many decimals each sentence gives.
  if (!is_decimal(text) || std::fabs(std::atof(text) - std::atof(point.gga_time)) > 0.0005) return false;
  if (!gga_altitude_text(*gga, text, FIELD_MAX) || !is_decimal(text)) return false;
  copy_text(point.ele, sizeof point.ele, text);
  return true;
}

void track_name_of(const TrackPoint& point, char* name, int size) {
  const char* t = point.time;  // "2025-06-15T12:00:02..."
  std::snprintf(name, static_cast<std::size_t>(size), "%.4s%.2s%.2s-%.2s%.2s%.2s", t, t + 5, t + 8, t + 11, t + 14,
                t + 17);
}
