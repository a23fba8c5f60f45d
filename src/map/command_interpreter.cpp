#include "map/command_interpreter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/settings.h"
#include "db/facility_types.h"
#include "db/fields.h"
#include "db/waypoint_lookup.h"
#include "map/airspace_alerts.h"
#include "map/command_strip.h"
#include "map/declutter.h"
#include "map/gfx/gfx.h"
#include "map/info_panel.h"
#include "map/keyboard_handler.h"
#include "map/map_commands.h"
#include "map/nearest_list.h"
#include "map/panel_layout.h"
#include "map/ref_line.h"
#include "nav/geodesy.h"
#include "nav/nav_state.h"
#include "plan/facility_page.h"
#include "platform/profile.h"
#include "ui/screen.h"

namespace {

constexpr char ESC = 27;
constexpr int PICK_MAX = 10;  // records offered by "SELECT WP:"
constexpr double PICK_DIST_LIMIT_NM = 99999;

// The ident a waypoint list was shown for, run again with the pilot's choice.
char pick_ident[6] = "     ";

struct CommandRow {
  char letter;
  int (*run)(const char* t);
};

// The commands of the ":" prompt, by their first letter.
constexpr CommandRow COMMANDS[] = {
    {'A', command_aircraft_figure}, {'C', command_cdi},        {'D', command_declutter},
    {'H', command_heading},         {'I', command_info},       {'K', command_knots},
    {'M', command_menu},            {'N', command_nearest},    {'R', command_ref_line},
    {'S', command_scale},
    {'T', command_track_line},      {'V', command_vnav},       {'W', command_alert_time},
};

struct ParameterRow {
  std::int16_t state;
  void (*read)(const char* t);
};

// The prompts that take a parameter, and what reads it.
constexpr ParameterRow PARAMETERS[] = {
    {1, enter_arm_length},      {2, enter_line_heading},   {3, enter_circle_radius},
    {4, enter_approach_length}, {5, enter_approach_course}, {6, enter_approach_turn},
    {7, enter_hold_course},     {8, enter_hold_turn},       {12, enter_vnav_altitude},
    {13, enter_vnav_standoff},  {15, enter_runway},         {16, enter_ils_runway},
    {17, enter_cdi_radial},
};

int run_in_command_state(const char* t) {
  for (const CommandRow& row : COMMANDS)
    if (row.letter == t[0]) return row.run(t);
  // Anything else at ":" is the arm length of a new line through the same waypoint.
  enter_arm_length(t);
  return 0;
}

const char* class_text(std::uint8_t type) {
  if (is_ndb_type(type)) return "NDB";
  if (is_vor_type(type)) return "VOR";
  if (type == FAC_AIRPORT_18 || type == FAC_AIRPORT_32) return "APT";
  if (is_intersection_type(type)) return "XTN";
  return "***";
}

// The pilot's choice from the list: the choice-th record with the listed ident.
int pick_listed(PickedWaypoint& picked) {
  Waypoint waypoint;
  int found = 0;
  for (int k = 0; k < select_choice; ++k)
    found = find_waypoint(pick_ident, waypoint, k == 0 ? FIND_FIRST : FIND_NEXT);
  select_choice = 0;
  popup_window(-1, "");
  // The database changed under the list: the choice is gone.
  if (!found) {
    set_prompt(PROMPT_BAD_WP);
    return 0;
  }
  picked_from(picked, pick_ident, waypoint, last_found_index);
  return 1;
}

void show_pick_list(const char* ident, const Waypoint (&records)[PICK_MAX], int count) {
  set_prompt(PROMPT_SELECT_WP);
  popup_window(-1, "");
  for (int i = 0; i < count; ++i) {
    double dist = 0, brg = 0;
    gc_dist_brg(nav_state.lat, nav_state.lon, from_db_units(records[i].lat),
                from_db_units(records[i].lon), dist, brg, PICK_DIST_LIMIT_NM);
    char line[48];
    std::snprintf(line, sizeof line, "%1d. %s %4.0f%s @ %3.0f", i + 1, class_text(records[i].type),
                  dist, panel_layout().nm_text, brg);
    popup_window(i + 1, line);
  }
  popup_window(count + 1, "SELECT ITEM");
  std::memcpy(pick_ident, ident, sizeof pick_ident);
  select_count = static_cast<std::int16_t>(count);
  saved_command = command_strip;
  popup_window(0, "");
  popup_window(-2, "");
}

bool is_user_ident(const char* ident) { return ident[0] == '*'; }

}  // namespace

void picked_from(PickedWaypoint& picked, const char* ident, const Waypoint& waypoint,
                 std::uint16_t rec) {
  std::memcpy(picked.ident, ident, 5);
  picked.ident[5] = '\0';
  picked.waypoint = waypoint;
  picked.rec = rec;
}

const char* field(const char* text, int n) {
  static char buffer[CMD_TEXT_SIZE + 1];
  const char* start = text;
  for (int k = 0; k < n; ++k) {
    start = std::strchr(start, '/');
    if (!start) return nullptr;
    ++start;
  }
  const std::size_t length = std::strcspn(start, "/");
  const std::size_t kept = length < CMD_TEXT_SIZE ? length : CMD_TEXT_SIZE;
  std::memcpy(buffer, start, kept);
  buffer[kept] = '\0';
  return buffer;
}

double entry_number(const char* text) { return std::strtod(text, nullptr); }

int pick_waypoint(const char* t, PickedWaypoint& picked) {
  if (select_choice != 0) return pick_listed(picked);

  const std::size_t skip = t[0] == 'I' ? 1 : 2;
  const char* typed = std::strlen(t) >= skip ? field(t + skip, 0) : "";
  // No ident has more than five characters: a longer one matches nothing.
  if (std::strlen(typed) > 5) {
    set_prompt(PROMPT_BAD_WP);
    return 0;
  }
  char ident[6];
  std::snprintf(ident, sizeof ident, "%-5s", typed);

  Waypoint records[PICK_MAX];
  std::uint16_t first_rec = 0;
  int count = 0;
  while (count < PICK_MAX &&
         find_waypoint(ident, records[count], count == 0 ? FIND_FIRST : FIND_NEXT)) {
    if (count == 0) first_rec = last_found_index;
    ++count;
  }
  if (count == 0) {
    set_prompt(PROMPT_BAD_WP);
    return 0;
  }
  if (count > 1 && std::strlen(t) >= 2 && field(t + 2, 1) == nullptr) {
    show_pick_list(ident, records, count);
    return 0;
  }
  const std::uint16_t rec = is_user_ident(ident) ? NO_WP_RECORD : first_rec;
  picked_from(picked, ident, records[0], rec);
  if (rec != NO_WP_RECORD) last_found_index = rec;
  return 1;
}

int show_info_page(std::uint16_t rec, bool ask) {
  unhook_keyboard();
  set_video_mode(machine().text_mode);
  clear_screen();
  if (rec != NO_WP_RECORD) {
    show_facility_page(rec);
    if (read_key() == 0) read_key();
  }
  int answer = 0;
  if (ask) {
    clear_screen();
    put_text(6, 8, "LOAD INTO INFO PANEL?", 'N');
    put_text(8, 2, "PRESS Y TO LOAD, ANY OTHER KEY = NO", 'N');
    const int key = read_key();
    if (key == 0)
      read_key();
    else
      answer = key == 'Y' || key == 'y';
  }

  set_video_mode(machine().graphics_mode);
  const ClipWindow full = gfx_full_screen();
  gfx_set_clip(full);
  gfx_clear_rect(full.clip_top, full.clip_left, full.clip_bottom, full.clip_right);
  draw_panel_frame();
  gfx_present();
  gfx_set_clip(gfx_map_window());
  hook_keyboard();
  set_prompt(PROMPT_COMMAND);
  return answer;
}

void fast_track() {
  if (settings.fast_track != 'Y') return;
  settings.declutter =
      static_cast<std::uint16_t>((settings.declutter | declutter_bit::TARGET_ONLY) &
                                 ~(declutter_bit::COMPASS | declutter_bit::FLIGHT_PLAN));
}

int run_command() {
  CommandStrip& strip = command_strip;
  if (!strip.cmd_ok) return 0;
  strip.cmd_ok = 0;
  char t[CMD_TEXT_SIZE + 1];
  std::memcpy(t, strip.cmd_text, CMD_TEXT_SIZE);
  t[CMD_TEXT_SIZE] = '\0';
  if (t[0] == ESC) return 27;
  if (prompt_type == PROMPT_COMMAND) return run_in_command_state(t);
  for (const ParameterRow& row : PARAMETERS) {
    if (row.state == prompt_type) {
      row.read(t);
      return 0;
    }
  }
  set_prompt(PROMPT_COMMAND);
  return 0;
}
