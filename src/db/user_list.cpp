#include <cstdio>

#include "db/coordinates.h"
#include "db/user_file.h"
#include "db/user_screens.h"
#include "ui/screen.h"

namespace {

constexpr int PAGE_LINES = 12;

bool read_next(std::FILE* file, UserRecord& record) {
  return std::fread(record.data(), 1, record.size(), file) == record.size();
}

}  // namespace

void list_user_waypoints(std::FILE* file) {
  std::rewind(file);
  UserRecord record;
  bool have = read_next(file, record);
  if (!have) return;  // an empty file
  for (;;) {
    clear_screen();
    set_cursor(0, 0);
    print_text("IDENT LAT      LON       MVAR\n");
    for (int line = 0; line < PAGE_LINES && have && !is_end_marker(record); ++line) {
      Waypoint waypoint;
      decode_record(record.data(), waypoint);
      const LatLonText text = format_lat_lon(waypoint.lat, waypoint.lon, '.');
      // The whole texts: a south latitude (9 characters) or an east longitude (10) has a
      // sign in front, and cutting them to the north and west widths would drop the last
      // digit of the position.
      print_format("%5.5s %s %s %3d\n", waypoint.ident, text.lat, text.lon, waypoint.mag_var);
      have = read_next(file, record);
    }
    press_enter();
    // An end marker ends the list like the end of the file; no page of markers follows.
    if (!have || is_end_marker(record)) return;
  }
}
