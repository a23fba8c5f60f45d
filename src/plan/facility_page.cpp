#include "plan/facility_page.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "db/coordinates.h"
#include "db/facility_types.h"
#include "db/frequency_kinds.h"
#include "plan/facility_data.h"
#include "ui/screen.h"

namespace {

constexpr int FREQUENCY_COL = 19;
constexpr int FREQUENCY_VALUE_COL = 25;
constexpr int FREQUENCY_SLOT_COLS = 8;

void show_heading(const FacilityData& facility) {
  const Waypoint& w = facility.waypoint;
  char line[64];
  std::snprintf(line, sizeof line, "%-5.5s %-7.7s %-26.26s", w.ident, facility_type_name(w.type),
                facility.name.c_str());
  put_text(0, 0, line, 'N');
  std::snprintf(line, sizeof line, "CITY: %-30.30s", facility.city.c_str());
  put_text(1, 0, line, 'N');
  const LatLonText position = format_lat_lon(w.lat, w.lon, '.');
  std::snprintf(line, sizeof line, "LAT: %s  LON: %s  MVAR: %2d%c", position.lat, position.lon,
                std::abs(w.mag_var), w.mag_var >= 0 ? 'W' : 'E');
  // A south latitude and an east longitude carry a sign each, which makes the row 42
  // characters and would cut the variation off; single blanks between the parts keep
  // the whole row within the screen.
  if (std::strlen(line) > static_cast<std::size_t>(SCREEN_COLS))
    std::snprintf(line, sizeof line, "LAT: %s LON: %s MVAR: %2d%c", position.lat, position.lon,
                  std::abs(w.mag_var), w.mag_var >= 0 ? 'W' : 'E');
  put_text(2, 0, line, 'N');
}

// An end with an instrument approach is shown inverse.
char end_attribute(const FacilityData& facility, const std::string& end) {
  const auto& ends = facility.approach_ends;
  return std::find(ends.begin(), ends.end(), end) != ends.end() ? 'I' : 'N';
}

void show_runways(const FacilityData& facility) {
  if (facility.runways.empty()) return;
  put_text(4, 0, "RUNWAYS", 'N');
  int row = 5;
  for (const FacilityRunway& runway : facility.runways) {
    const int own_len = static_cast<int>(runway.own_end.size());
    put_text(row, 0, runway.own_end.c_str(), end_attribute(facility, runway.own_end));
    put_text(row, own_len, "/", 'N');
    put_text(row, own_len + 1, runway.opposite_end.c_str(),
             end_attribute(facility, runway.opposite_end));
    char length[16];
    std::snprintf(length, sizeof length, "%5d", runway.length);
    put_text(row, 8, length, 'N');
    ++row;
  }
}

// The first frequency of a kind after its label, the second to its right, the third under
// the first, and so on; nothing below row 15.
void show_frequencies(const FacilityData& facility) {
  put_text(3, FREQUENCY_COL, "FREQUENCIES", 'N');
  int row = 3;
  int slot = 0;
  const FrequencyRecord* previous = nullptr;
  for (const FrequencyRecord& frequency : facility.frequencies) {
    if (row >= SCREEN_ROWS) break;
    char text[32];
    if (!previous || frequency.kind != previous->kind) {
      ++row;
      slot = 0;
      if (row >= SCREEN_ROWS) break;
      std::snprintf(text, sizeof text, "%-5.5s %7.3f", frequency_kind_text(frequency.kind),
                    static_cast<double>(frequency.freq));
      put_text(row, FREQUENCY_COL, text, 'N');
    } else {
      if (++slot > 1) {
        ++row;
        slot = 0;
        if (row >= SCREEN_ROWS) break;
      }
      std::snprintf(text, sizeof text, "%7.3f", static_cast<double>(frequency.freq));
      put_text(row, FREQUENCY_VALUE_COL + FREQUENCY_SLOT_COLS * slot, text, 'N');
    }
    previous = &frequency;
  }
}

}  // namespace

void show_facility_page(std::uint16_t index) {
  FacilityData facility;
  if (!read_facility(index, facility)) return;
  show_heading(facility);
  const Waypoint& w = facility.waypoint;
  if (is_airport_type(w.type)) {
    char line[16];
    std::snprintf(line, sizeof line, "ELEV %d", w.elevation);
    put_text(3, 0, line, 'N');
    show_runways(facility);
    if (w.freq_count != 0) show_frequencies(facility);
  } else if (w.freq_count != 0 && !facility.frequencies.empty()) {
    char line[32];
    std::snprintf(line, sizeof line, "FREQUENCY: %8.3f",
                  static_cast<double>(facility.frequencies[0].freq));
    put_text(3, 0, line, 'N');
  }
}
