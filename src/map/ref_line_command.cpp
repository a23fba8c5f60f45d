// The "R" commands and their parameter prompts.
#include <cstdio>
#include <cstring>

#include "db/airway_file.h"
#include "db/facility_types.h"
#include "db/fields.h"
#include "map/command_interpreter.h"
#include "map/command_strip.h"
#include "map/display_state.h"
#include "map/ref_line.h"
#include "map/runway_choice.h"
#include "nav/geodesy.h"
#include "platform/files.h"

namespace {

constexpr std::int16_t STATE_ARM_LEN = 1, STATE_HEADING = 2, STATE_RADIUS = 3,
                       STATE_FAF_MAP = 4, STATE_APPROACH_COURSE = 5, STATE_APPROACH_TURN = 6,
                       STATE_HOLD_COURSE = 7, STATE_HOLD_TURN = 8, STATE_RUNWAY = 15,
                       STATE_ILS_RUNWAY = 16;

// The number of t when it lies within lo to hi; otherwise "==BAD ENTRY==" and false.
bool read_within(const char* t, double lo, double hi, double& value) {
  value = entry_number(t);
  if (value >= lo && value <= hi) return true;
  set_prompt(PROMPT_BAD_ENTRY);
  return false;
}

void set_course(double magnetic) {
  ref_line.ref_course = magnetic;
  ref_line.ref_course_rev = magnetic + 180;
  norm360(ref_line.ref_course_rev);
}

void enter_course(const char* t, std::int16_t next) {
  double v = 0;
  if (!read_within(t, 0, 360, v)) return;
  set_course(v);
  set_prompt(next);
}

void enter_turn(const char* t, char kind) {
  if (t[0] != 'L' && t[0] != 'R') {
    set_prompt(PROMPT_BAD_ENTRY);
    return;
  }
  ref_line.ref_turn = t[0];
  ref_line.ref_type = kind;
  set_prompt(PROMPT_COMMAND);
  fast_track();
}

void airway_line(const char* t) {
  const char* typed = field(t + 2, 0);
  char name[6];
  std::snprintf(name, sizeof name, "%-5.5s", typed);
  // No airway has a name of more than five characters.
  std::FILE* file = std::strlen(typed) <= 5 ? pal::dos_fopen(AIRWAY_FILE_NAME, "rb") : nullptr;
  long first = 0;
  const bool found = file && find_airway(file, name, first) == AirwaySearch::found;
  if (file) std::fclose(file);
  if (!found) {
    set_prompt(PROMPT_NO_DATA);
    return;
  }
  ref_line.airway_first = static_cast<std::uint16_t>(first);
  ref_line.ref_type = 'Y';
  set_prompt(PROMPT_COMMAND);
}

void runway_lines(char kind, const Waypoint& w) {
  RefLine& r = ref_line;
  r.rwy_count = w.runway_count;
  r.rwy_first = w.first_runway;
  r.ils_count = w.ils_count;
  r.ils_first = w.first_ils;
  r.rwy_selected = RWY_NONE;
  if (r.rwy_count == 0 || !has_runway_lines(w.type))
    set_prompt(PROMPT_NO_DATA);
  else
    set_prompt(kind == 'R' ? STATE_RUNWAY : STATE_ILS_RUNWAY);
}

}  // namespace

int command_ref_line(const char* t) {
  RefLine& r = ref_line;
  r.ref_type = ' ';
  if (std::strcmp(t, "R") == 0) {
    set_prompt(PROMPT_COMMAND);
    return 0;
  }
  if (t[1] == 'Y') {
    airway_line(t);
    return 0;
  }
  PickedWaypoint picked{};
  if (!pick_waypoint(t, picked)) return 0;
  const Waypoint& w = picked.waypoint;
  std::memcpy(r.ref_ident, picked.ident, sizeof r.ref_ident);
  r.ref_lat = from_db_units(w.lat);
  r.ref_lon = from_db_units(w.lon);
  r.ref_wp_type = w.type;
  r.ref_mag_var = w.mag_var;
  switch (t[1]) {
    case 'L': set_prompt(STATE_ARM_LEN); break;
    case 'C': set_prompt(STATE_RADIUS); break;
    case 'A': set_prompt(STATE_FAF_MAP); break;
    case 'H': set_prompt(STATE_HOLD_COURSE); break;
    case 'R':
    case 'I': runway_lines(t[1], w); break;
    default: set_prompt(PROMPT_BAD_ENTRY); break;
  }
  return 0;
}

void enter_arm_length(const char* t) {
  double v = 0;
  if (!read_within(t, 0.1, 150, v)) return;
  ref_line.ref_len = v;
  set_prompt(STATE_HEADING);
}

void enter_line_heading(const char* t) {
  double v = 0;
  if (!read_within(t, 0, 360, v)) return;
  set_course(v);
  ref_line.ref_type = 'L';
  set_prompt(PROMPT_COMMAND);
}

void enter_circle_radius(const char* t) {
  double v = 0;
  if (!read_within(t, 0.1, 50, v)) return;
  ref_line.ref_len = v;
  ref_line.ref_type = 'C';
  set_prompt(PROMPT_COMMAND);
}

void enter_approach_length(const char* t) {
  double v = 0;
  if (!read_within(t, 0.1, 50, v)) return;
  ref_line.ref_len = v;
  set_prompt(STATE_APPROACH_COURSE);
}

void enter_approach_course(const char* t) { enter_course(t, STATE_APPROACH_TURN); }
void enter_approach_turn(const char* t) { enter_turn(t, 'A'); }
void enter_hold_course(const char* t) { enter_course(t, STATE_HOLD_TURN); }
void enter_hold_turn(const char* t) { enter_turn(t, 'H'); }

void enter_runway(const char* t) { choose_runway(t, 'R'); }
void enter_ils_runway(const char* t) { choose_runway(t, 'I'); }
