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

// The hemispheres of the position being entered. The fields hold the digits of the
// magnitude, as a north and west position is typed; S or N typed in the latitude, E or W
// in the longitude, chooses the hemisphere, shown beside the field while it is south or
// east. So a position in Sydney or Zurich can be entered and a user waypoint made south
// or east of a reference (Relative Add) is modified without its position being mangled,
// while every key of a north and west entry does what it always did.
constexpr int LAT_FIELD = 0;
constexpr int LON_FIELD = 1;
constexpr int HEMISPHERE_COL = 27;
constexpr int LAT_ROW = 6;
constexpr int LON_ROW = 8;
bool south = false;
bool east = false;

std::int32_t magnitude(std::int32_t value) {
  if (value == INT32_MIN) return INT32_MAX;  // a damaged record
  return value < 0 ? -value : value;
}

void show_hemispheres() {
  put_char(LAT_ROW, HEMISPHERE_COL, south ? 'S' : ' ', 1, 'N');
  put_char(LON_ROW, HEMISPHERE_COL, east ? 'E' : ' ', 1, 'N');
}

int hemisphere_keys(int key, char* edit_text, int pos, int field_index, int extended) {
  if (!extended) {
    const int upper = (key >= 'a' && key <= 'z') ? key - ('a' - 'A') : key;
    if (field_index == LAT_FIELD && (upper == 'N' || upper == 'S')) {
      south = upper == 'S';
      show_hemispheres();
      return 0;
    }
    if (field_index == LON_FIELD && (upper == 'E' || upper == 'W')) {
      east = upper == 'E';
      show_hemispheres();
      return 0;
    }
  }
  return coordinate_keys(key, edit_text, pos, field_index, extended);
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
  south = false;
  east = false;
  if (lat != 0) {
    south = lat < 0;
    east = lon < 0;
    const LatLonText text = format_lat_lon(magnitude(lat), magnitude(lon), '.');
    without_colon(text.lat, lat_text, LAT_WIDTH);
    without_colon(text.lon, lon_text, LON_WIDTH);
    std::snprintf(var_text, sizeof var_text, "%3d", var);
  }
  // What the form offered: a coordinate the pilot left as it was keeps its full count,
  // finer than the hundredth of a minute that the field shows (a Relative Add's result).
  const std::string offered_lat = lat_text;
  const std::string offered_lon = lon_text;
  const bool offered_south = south;
  const bool offered_east = east;
  add_field(LAT_ROW, 9, "Lat   [", lat_text, LAT_WIDTH, COORDINATE_CHARS, "@@:@@@@@", nullptr,
            hemisphere_keys, nullptr);
  add_field(LON_ROW, 9, "Lon   [", lon_text, LON_WIDTH, COORDINATE_CHARS, "@@@:@@@@@", nullptr,
            hemisphere_keys, nullptr);
  add_field(10, 9, "Mvar  [", var_text, VAR_WIDTH, VARIATION_CHARS, nullptr, nullptr,
            clear_on_first_key, nullptr);
  show_hemispheres();
  if (run_form("Cr Esc F1") == FORM_ESC) return 0;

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
  if (lat_text != offered_lat || south != offered_south) {
    lat = parse_coordinate(lat_text, 2);
    if (south) lat = -lat;
  }
  if (lon_text != offered_lon || east != offered_east) {
    lon = parse_coordinate(lon_text, 3);
    if (east) lon = -lon;
  }
  var = std::atoi(var_text);
  return 1;
}
