// The operation-mode menu's Demo Mode: where the demonstration aircraft starts, its
// course and its ground speed.
#include <cstring>

#include "app/program_state.h"
#include "db/fields.h"
#include "db/waypoint_lookup.h"
#include "map/map_mode.h"
#include "nav/nav_state.h"
#include "nav/nav_update.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

constexpr int DEGREE_SIGN = 248;

// Blank through "Z": letters, digits, "/" and "*".
const char POSITION_CHARS[] = {' ', CLASS_RANGE, 'A', ' ', 'A', CLASS_RANGE, 'Z', ' ',
                               '0', CLASS_RANGE, '9', '\0'};
const char NUMBER_CHARS[] = {'0', CLASS_RANGE, '9', ' ', ' ', CLASS_RANGE, ' ', '\0'};

// The starting point chosen last in this run, which "/" keeps.
struct StartingPoint {
  bool chosen;
  double lat, lon;
};
StartingPoint last_start{};

}  // namespace

int demo_setup_screen() {
  clear_screen();
  show_title("Demo Mode Parameters");
  char position[6] = "";
  NavState& n = nav_state;
  n.demo_course_text[0] = '\0';
  n.demo_speed_text[0] = '\0';
  add_field(3, 3, "SET POSITION TO [", position, 5, POSITION_CHARS, "@@@@@", nullptr, nullptr,
            trimmed_valid);
  add_field(5, 3, "AIRPLANE COURSE [", n.demo_course_text, 3, NUMBER_CHARS, nullptr, nullptr,
            clear_on_first_key, valid_course);
  add_field(7, 3, "GROUND SPEED    [", n.demo_speed_text, 3, NUMBER_CHARS, nullptr, nullptr,
            clear_on_first_key, nullptr);
  put_char(5, 24, DEGREE_SIGN, 1, 'N');
  put_char(5, 25, 'T', 1, 'N');
  put_text(7, 24, "kt", 'N');
  if (run_form("Cr Esc F1") == FORM_ESC) return 0;

  clear_screen();
  if (!position[0]) return 0;
  if (position[0] != '/') {
    Waypoint waypoint;
    if (!search_ident(position, waypoint)) return 0;
    last_start = {true, from_db_units(waypoint.lat), from_db_units(waypoint.lon)};
  } else if (!last_start.chosen) {
    // "/" keeps the last starting point; before any there is none, and nothing changes.
    return 0;
  }
  op_mode = DEMO;
  n.lat = last_start.lat;
  n.lon = last_start.lon;
  n.fix_time = -1;  // the demonstration model starts from here
  demo_step();
  return 1;
}
