#include "db/lat_lon_entry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "db/coordinates.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

constexpr int LAT_WIDTH = 7;
constexpr int LON_WIDTH = 8;
constexpr int VAR_WIDTH = 3;

const char COORDINATE_CHARS[] = {'0', CLASS_RANGE, '9', ' ', '.', CLASS_RANGE, '.', ' ',
                                 ':', CLASS_RANGE, ':', ' ', '+', CLASS_RANGE, '+', '\0'};
const char VARIATION_CHARS[] = {'0', CLASS_RANGE, '9', ' ', '-', CLASS_RANGE, '-', '\0'};

int number_of(const char* text, int from, int count) {
  return std::atoi(std::string(text + from, static_cast<std::size_t>(count)).c_str());
}

// The format_lat_lon text without its colon, as the field holds it.
void without_colon(const char* text, char* field, int width) {
  std::string digits(text);
  const std::size_t colon = digits.find(':');
  if (colon != std::string::npos) digits.erase(colon, 1);
  std::snprintf(field, static_cast<std::size_t>(width) + 1, "%s", digits.c_str());
}

void refuse(const char* line4, const char* line6, const char* line8) {
  clear_screen();
  put_text(4, 0, line4, 'N');
  put_text(6, 0, line6, 'N');
  if (line8) put_text(8, 0, line8, 'N');
  press_enter();
}

}  // namespace

std::int32_t parse_coordinate(const char* text, int degree_digits) {
  const int degrees = number_of(text, 0, degree_digits);
  const int minutes = number_of(text, degree_digits, 2);
  const char separator = text[degree_digits + 2];
  const int fraction = number_of(text, degree_digits + 3, 2);
  return degrees * 36000 + minutes * 600 + fraction * (separator == ':' ? 10 : 6);
}

int enter_lat_lon(std::int32_t& lat, std::int32_t& lon, int& var) {
  char lat_text[16] = "";
  char lon_text[16] = "";
  char var_text[16] = "";
  if (lat != 0) {
    const LatLonText text = format_lat_lon(lat, lon, '.');
    without_colon(text.lat, lat_text, LAT_WIDTH);
    without_colon(text.lon, lon_text, LON_WIDTH);
    std::snprintf(var_text, sizeof var_text, "%3d", var);
  }
  add_field(6, 9, "Lat   [", lat_text, LAT_WIDTH, COORDINATE_CHARS, "@@:@@@@@", nullptr,
            coordinate_keys, nullptr);
  add_field(8, 9, "Lon   [", lon_text, LON_WIDTH, COORDINATE_CHARS, "@@@:@@@@@", nullptr,
            coordinate_keys, nullptr);
  add_field(10, 9, "Mvar  [", var_text, VAR_WIDTH, VARIATION_CHARS, nullptr, nullptr,
            clear_on_first_key, nullptr);
  if (run_form("Cr Esc F1") == 27) return 0;

  if (trim("lr", lat_text) != LAT_WIDTH) {
    refuse("All 7 digits of Lat MUST be entered.", "Example (decimal minutes): 45:05.10",
           "Example (seconds):         33:49:12");
    return 0;
  }
  if (trim("lr", lon_text) != LON_WIDTH) {
    refuse("All 8 digits of Lon MUST be entered.", "Example (decimal minutes): 073:05.10",
           "Example (seconds):         102:49:12");
    return 0;
  }
  if (trim("lr", var_text) == 0) {
    refuse("Magnetic Variation MUST be entered.", "Use - to denote East variation.", nullptr);
    return 0;
  }
  lat = parse_coordinate(lat_text, 2);
  lon = parse_coordinate(lon_text, 3);
  var = std::atoi(var_text);
  return 1;
}
