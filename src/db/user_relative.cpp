#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "db/fields.h"
#include "db/user_screens.h"
#include "db/waypoint_lookup.h"
#include "nav/geodesy.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

constexpr int DEGREE_SIGN = 0xF8;

// Blank to "A" in code order (blank, digits, punctuation with "*"), and A to Z.
const char REFERENCE_CHARS[] = {' ', CLASS_RANGE, 'A', ' ', 'A', CLASS_RANGE, 'Z', '\0'};
const char DISTANCE_CHARS[] = {'0', CLASS_RANGE, '9', ' ',         ' ', CLASS_RANGE,
                               ' ', ' ',         '.', CLASS_RANGE, '.', '\0'};
const char DIGITS[] = {'0', CLASS_RANGE, '9', '\0'};
const char VARIATION_CHARS[] = {'0', CLASS_RANGE, '9', ' ', '-', CLASS_RANGE, '-', '\0'};

// The variation to use, offered from the reference's record; false on Esc.
bool verify_variation(const Waypoint& reference, int& var) {
  char text[8];
  std::snprintf(text, sizeof text, "%3d", reference.mag_var);
  trim("lr", text);
  char label[40];
  std::snprintf(label, sizeof label, "VERIFY MAG VAR FOR %5.5s [", reference.ident);
  add_field(9, 3, label, text, 3, VARIATION_CHARS, nullptr, nullptr, clear_on_first_key, nullptr);
  put_char(9, 33, DEGREE_SIGN, 1, 'N');
  if (run_form("Cr Esc F1") == FORM_ESC) return false;
  var = static_cast<int>(std::trunc(std::atof(text)));
  return true;
}

}  // namespace

int enter_relative_position(std::int32_t& lat, std::int32_t& lon, int& var) {
  clear_screen();
  char reference_ident[8] = "";
  char distance[8] = "";
  char direction[8] = "";
  add_field(3, 3, "RELATIVE TO WP [", reference_ident, 5, REFERENCE_CHARS, "@@@@@", nullptr,
            nullptr, trimmed_valid);
  add_field(5, 3, "DISTANCE       [", distance, 4, DISTANCE_CHARS, nullptr, nullptr,
            clear_on_first_key, nullptr);
  add_field(7, 3, "DIRECTION      [", direction, 3, DIGITS, nullptr, nullptr, clear_on_first_key,
            nullptr);
  put_char(7, 24, DEGREE_SIGN, 1, 'N');
  if (run_form("Cr Esc F1") == FORM_ESC) return 0;
  if (trim("lr", reference_ident) == 0) return 0;

  Waypoint reference;
  if (!search_ident(reference_ident, reference)) return 0;
  if (!verify_variation(reference, var)) return 0;
  clear_screen();

  double true_direction = std::atof(direction) - var;
  norm360(true_direction);
  double new_lat = from_db_units(reference.lat);
  double new_lon = from_db_units(reference.lon);
  dead_reckon('D', new_lat, new_lon, std::atof(distance), true_direction);
  // Across the 180 degree meridian (Fiji, New Zealand) the step leaves the longitude
  // beyond 180; the waypoint is stored as the same place within -180 to 180, so that it
  // reads 179:43.75 west, not 180:16.25 east.
  if (new_lon > 180.0) new_lon -= 360.0;
  if (new_lon <= -180.0) new_lon += 360.0;
  lat = to_db_units_truncated(new_lat);
  lon = to_db_units_truncated(new_lon);
  return 1;
}
