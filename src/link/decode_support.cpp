// What the NMEA decoders share: position texts, the clock's seconds, the variation model.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "nav/magnetic_model.h"
#include "link/decoders.h"
#include "link/fields.h"
#include "link/fix_position.h"
#include "link/sentence.h"
#include "platform/clock.h"

namespace {
constexpr std::int64_t SECONDS_1970_TO_1980 = 315532800;
}

std::int32_t clock_seconds() {
  return static_cast<std::int32_t>(pal::dos_clock_ms() / 1000 - SECONDS_1970_TO_1980);
}

void position_fields(RawFix& fix, const Sentence& s, int first_field) {
  char field[16];
  char letter[2];
  get_field(field, first_field, s, 7);
  get_field(letter, first_field + 1, s, 1);
  position_text(fix.lat, 7, letter, field);
  get_field(field, first_field + 2, s, 8);
  get_field(letter, first_field + 3, s, 1);
  position_text(fix.lon, 8, letter, field);
}

void clock_date_variation(RawFix& fix) {
  const pal::DosDateTime today = pal::dos_get_datetime();
  model_variation(fix.magvar, sizeof fix.magvar, fix.lat, fix.lon, today.year, today.month, today.day);
}

void position_text(char* text, int width, const char* hemisphere, const char* number) {
  char digits[16];
  digits_without_point(digits, sizeof digits, number, width + 1);
  text[0] = hemisphere[0];
  int i = 0;
  while (i + 1 < width && digits[i]) {
    text[i + 1] = digits[i];
    ++i;
  }
  text[i + 1] = '\0';
  text[width] = '\0';
}

namespace {

// The model's last answer, kept for the whole-minute cell of the position and the day:
// within a minute of arc (a nautical mile) the variation moves by far less than the
// whole degree it is rounded to, and evaluating the model for every fix of a receiver
// that sends several a second costs more than the rest of the decoding together.
struct ModelCell {
  char lat[6] = "";  // hemisphere, degrees and whole minutes
  char lon[7] = "";
  int year = 0, month = 0, day = 0;
  int west = 0;
};
ModelCell last_cell;

bool same_cell(const ModelCell& cell, const char* lat_text, const char* lon_text, int year, int month, int day) {
  return std::strncmp(cell.lat, lat_text, 5) == 0 && std::strncmp(cell.lon, lon_text, 6) == 0 &&
         cell.year == year && cell.month == month && cell.day == day;
}

}  // namespace

bool model_variation(char* magvar, int size, const char* lat_text, const char* lon_text,
                     int year, int month, int day) {
  const bool lat_ok = (lat_text[0] == 'N' || lat_text[0] == 'S') && all_digits(lat_text + 1, 6);
  const bool lon_ok = (lon_text[0] == 'E' || lon_text[0] == 'W') && all_digits(lon_text + 1, 7);
  if (!lat_ok || !lon_ok) return false;
  if (!same_cell(last_cell, lat_text, lon_text, year, month, day)) {
    // The cell's own corner, so that the answer does not depend on the fix that came first.
    char lat_corner[8], lon_corner[9];
    std::snprintf(lat_corner, sizeof lat_corner, "%.5s00", lat_text);
    std::snprintf(lon_corner, sizeof lon_corner, "%.6s00", lon_text);
    last_cell = ModelCell{};
    std::memcpy(last_cell.lat, lat_text, 5);
    std::memcpy(last_cell.lon, lon_text, 6);
    last_cell.year = year;
    last_cell.month = month;
    last_cell.day = day;
    last_cell.west = magnetic_variation_west(latitude_of_text(lat_corner), longitude_of_text(lon_corner),
                                             year, month, day);
  }
  const int west = last_cell.west;
  std::snprintf(magvar, static_cast<std::size_t>(size), "%03d%c", std::abs(west), west > 0 ? 'W' : 'E');
  return true;
}
