#include "map/map_commands.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/program_state.h"
#include "app/settings.h"
#include "db/fields.h"
#include "map/airspace.h"
#include "map/command_interpreter.h"
#include "map/command_strip.h"
#include "map/declutter.h"
#include "map/display_state.h"
#include "map/info_panel.h"
#include "map/map_data.h"
#include "map/map_view.h"
#include "map/panel_text.h"
#include "nav/geodesy.h"
#include "nav/nav_state.h"
#include "nav/targets.h"

namespace {

constexpr std::int16_t STATE_ALT_FL = 12, STATE_STANDOFF = 13, STATE_RADIAL = 17;
constexpr double MIN_SCALE_NM = 5.0, MAX_SCALE_NM = 500.0;
constexpr double LEG_DIST_LIMIT_NM = 99999;

void toggle(std::uint16_t bit) { settings.declutter ^= bit; }

// A panel part redrawn by a command, with the full screen to draw in.
void redraw(void (*draw)()) {
  const FullScreenClip full_screen;
  draw();
}

void done() { set_prompt(PROMPT_COMMAND); }

int bad_entry() {
  set_prompt(PROMPT_BAD_ENTRY);
  return 0;
}

// A number typed where one is wanted: it starts with a digit or a point, after a sign.
bool is_number_text(const char* text) {
  if (text[0] == '-' || text[0] == '+') ++text;
  return (text[0] >= '0' && text[0] <= '9') || text[0] == '.';
}

// A demonstration text of whole degrees or knots holding the number checked, whatever
// digits it was typed with ("0045" is 45): the texts have room for three digits, as the
// set-up screen's fields take them, so a fraction typed is rounded.
void set_demo_text(char (&text)[4], double checked) {
  std::snprintf(text, sizeof text, "%ld", std::lround(checked));
}

// Any angle into 0 to 360, however far outside it.
double normalised(double deg) {
  double a = std::fmod(deg, 360.0);
  if (a < 0) a += 360.0;
  return a;
}

void copy_ident(char (&to)[6], const char* from) {
  std::memcpy(to, from, 5);
  to[5] = '\0';
}

void recompute_leg() {
  ActiveLeg& leg = active_leg;
  if (leg.from_ident[0] == '\0' || leg.to_ident[0] == '\0') return;
  gc_dist_brg(leg.from_lat, leg.from_lon, leg.to_lat, leg.to_lon, leg.leg_dist, leg.leg_course,
              LEG_DIST_LIMIT_NM);
  double back_dist = 0;
  gc_dist_brg(leg.to_lat, leg.to_lon, leg.from_lat, leg.from_lon, back_dist,
              leg.leg_back_course, LEG_DIST_LIMIT_NM);
}

void set_to(const PickedWaypoint& p) {
  ActiveLeg& leg = active_leg;
  copy_ident(leg.to_ident, p.ident);
  leg.to_lat = from_db_units(p.waypoint.lat);
  leg.to_lon = from_db_units(p.waypoint.lon);
  leg.to_type = p.waypoint.type;
  leg.to_mag_var = p.waypoint.mag_var;
  leg.to_rec = p.rec;
}

void set_from(const PickedWaypoint& p) {
  ActiveLeg& leg = active_leg;
  copy_ident(leg.from_ident, p.ident);
  leg.from_lat = from_db_units(p.waypoint.lat);
  leg.from_lon = from_db_units(p.waypoint.lon);
  leg.from_type = p.waypoint.type;
  leg.from_mag_var = p.waypoint.mag_var;
  leg.from_rec = p.rec;
}

// The CDI leg is set: recomputed, and either the radial asked for (CR) or the CDI shown.
void leg_changed(bool radial) {
  recompute_leg();
  if (radial) {
    set_prompt(STATE_RADIAL);
    return;
  }
  // Cleared before the header is drawn, so the header shows the leg rather than the
  // selected course it replaces.
  active_leg.obs_mode = 0;
  redraw(draw_cdi_header);
  done();
}

void show_record_page(std::uint16_t rec) {
  if (rec != NO_WP_RECORD) show_info_page(rec, false);
}

// CD, CF, CR, CT with an ident.
void cdi_with_ident(const char* t) {
  PickedWaypoint picked{};
  if (!pick_waypoint(t, picked)) return;
  if (t[1] == 'D') {
    set_cdi_direct(picked);
    return;
  }
  ActiveLeg& leg = active_leg;
  switch (t[1]) {
    case 'R':
      leg.from_ident[0] = '\0';
      set_to(picked);
      break;
    case 'T': set_to(picked); break;
    case 'F': set_from(picked); break;
    default: break;
  }
  leg_changed(t[1] == 'R');
}

}  // namespace

void set_cdi_direct(const PickedWaypoint& picked) {
  ActiveLeg& leg = active_leg;
  std::strcpy(leg.from_ident, "@POS");
  leg.from_lat = nav_state.lat;
  leg.from_lon = nav_state.lon;
  leg.from_type = 0;
  leg.from_rec = NO_WP_RECORD;  // the present position has no facility page
  set_to(picked);
  leg_changed(false);
}

int command_aircraft_figure(const char*) {
  toggle(declutter_bit::CLOCK_BARS);
  done();
  return 1;
}

int command_menu(const char*) {
  toggle(declutter_bit::MENU);
  if (!declutter_on(declutter_bit::MENU)) popup_window(-1, "");
  done();
  return 1;
}

int command_declutter(const char* t) {
  struct Row {
    char letter;
    std::uint16_t symbols;
    std::uint16_t idents;  // 0: the letter takes no "I"
  };
  static constexpr Row ROWS[] = {
      {'A', declutter_bit::AIRPORT, declutter_bit::AIRPORT_IDENT},
      {'N', declutter_bit::NDB, declutter_bit::NDB_IDENT},
      {'V', declutter_bit::VOR, declutter_bit::VOR_IDENT},
      {'F', declutter_bit::FLIGHT_PLAN, 0},
      {'S', declutter_bit::SUA, 0},
      {'C', declutter_bit::COMPASS, 0},
      {'T', declutter_bit::TARGET_ONLY, 0},
  };
  if (t[1] == '\0') {
    settings.declutter = read_declutter();
    done();
    return 1;
  }
  for (const Row& row : ROWS) {
    if (row.letter != t[1]) continue;
    if (row.idents == 0 || t[2] == '\0')
      toggle(row.symbols);
    else if (t[2] == 'I')
      toggle(row.idents);
    done();
    return 1;
  }
  return bad_entry();
}

int command_scale(const char* t) {
  const char* rest = t + 1;
  if (rest[0] == '\0') {
    settings.auto_scale = read_auto_scale();
    done();
    return 1;
  }
  const double n = entry_number(rest);
  if (!(n >= MIN_SCALE_NM && n <= MAX_SCALE_NM)) return bad_entry();
  settings.auto_scale = 0;
  const double old = settings.map_scale;
  const double target_only = settings.target_only_scale_saved;
  // Across the target-only scale the map changes between airspace alone and map data.
  if ((old > target_only) != (n > target_only)) {
    empty_airspace_cache();
    empty_map_cache();
  }
  set_scale(n);
  write_setting_text(settings_offset::MAP_SCALE, 3, "%3.0f", n);
  redraw(draw_scale_compass);
  done();
  return 1;
}

int command_heading(const char* t) {
  const char* rest = t + 1;
  if (op_mode != DEMO) {
    done();
    return 0;
  }
  const double n = entry_number(rest);
  if (!is_number_text(rest) || !(n >= 0 && n <= 360)) return bad_entry();
  const double course = std::lround(n) == 360 ? 0 : n;  // 360 is north, flown as 0
  set_demo_text(nav_state.demo_course_text, course);
  done();
  return 0;
}

int command_knots(const char* t) {
  const char* rest = t + 1;
  if (rest[0] == '\0') {
    use_avg_speed = !use_avg_speed;
    redraw(draw_speed_marker);
    done();
    return 0;
  }
  if (op_mode != DEMO) {
    done();
    return 0;
  }
  const double n = entry_number(rest);
  if (!is_number_text(rest) || !(n >= 0 && n <= 999)) return bad_entry();
  set_demo_text(nav_state.demo_speed_text, n);
  done();
  return 0;
}

int command_track_line(const char* t) {
  TrackLine& line = track_line;
  if (t[1] == '\0') {
    line.track_lat = 0.0;
    done();
    return 0;
  }
  const char* x = field(t + 1, 0);
  const double track = nav_state.map_track;  // straight ahead on the map
  double course = 0;
  switch (x[0]) {
    case 'H': course = track; break;
    case 'L': course = track - entry_number(x + 1); break;
    case 'R': course = track + entry_number(x + 1); break;
    default:
      if (!is_number_text(x)) return bad_entry();
      course = entry_number(x) - nav_state.mag_var;  // magnetic made true
      break;
  }
  line.track_course = normalised(course);
  line.track_lat = nav_state.lat;
  line.track_lon = nav_state.lon;
  done();
  return 0;
}

int command_info(const char* t) {
  InfoWaypoint& w = info_waypoint;
  if (t[1] == '\0') {
    if (w.info_ident[0] != '\0') show_record_page(w.info_rec);
    done();
    return 0;
  }
  PickedWaypoint picked{};
  if (!pick_waypoint(t, picked)) return 0;
  if (show_info_page(picked.rec, true)) {
    copy_ident(w.info_ident, picked.ident);
    w.info_lat = from_db_units(picked.waypoint.lat);
    w.info_lon = from_db_units(picked.waypoint.lon);
    w.info_type = picked.waypoint.type;
    w.info_rec = picked.rec;
    w.info_fresh = false;
    redraw(draw_info_header);
  }
  return 0;
}

int command_cdi(const char* t) {
  ActiveLeg& leg = active_leg;
  const std::size_t length = std::strlen(t);
  if (length == 1) {
    leg.obs_mode = 0;
    leg.to_ident[0] = '\0';
    leg.from_ident[0] = '\0';
    redraw(draw_cdi_header);
    done();
    return 0;
  }
  const char which = t[1];
  if (which == 'S') {
    set_active_leg(t[2] == '-' ? -1 : 1);
    leg_changed(false);
    return 0;
  }
  if (length == 2) {
    if ((which == 'R' || which == 'T') && leg.to_ident[0] != '\0') show_record_page(leg.to_rec);
    // A leg without a FROM waypoint (after CR, or C and CT) has no FROM page.
    else if (which == 'F' && leg.obs_mode == 0 && leg.to_ident[0] != '\0' &&
             leg.from_ident[0] != '\0')
      show_record_page(leg.from_rec);
    else if (which != 'R' && which != 'T' && which != 'F' && which != 'D')
      return bad_entry();
    done();
    return 0;
  }
  if (which == 'D' || which == 'F' || which == 'R' || which == 'T') {
    cdi_with_ident(t);
    return 0;
  }
  // Another letter: the ident is looked up first, so that a wrong one says so.
  PickedWaypoint picked{};
  if (pick_waypoint(t, picked)) bad_entry();
  return 0;
}

int command_vnav(const char* t) {
  VnavTarget& v = vnav_target;
  v.vnav_active = false;
  redraw(draw_vnav_header);
  if (std::strlen(t) < 3 || !(settings.vnav_climb_angle > 0) ||
      !(settings.vnav_descent_angle > 0)) {
    done();
    return 0;
  }
  if (t[1] != 'D' && t[1] != 'C') return bad_entry();
  PickedWaypoint picked{};
  if (!pick_waypoint(t, picked)) return 0;
  v.vnav_mode = t[1];
  copy_ident(v.vnav_ident, picked.ident);
  v.vnav_lat = from_db_units(picked.waypoint.lat);
  v.vnav_lon = from_db_units(picked.waypoint.lon);
  v.vnav_type = picked.waypoint.type;
  v.vnav_fresh = false;
  set_prompt(STATE_ALT_FL);
  return 0;
}

void enter_vnav_altitude(const char* t) {
  const double n = entry_number(t);
  if (!(n >= 0 && n <= 500)) {
    bad_entry();
    return;
  }
  vnav_target.vnav_target_alt = n * 100;
  set_prompt(STATE_STANDOFF);
}

void enter_vnav_standoff(const char* t) {
  vnav_target.vnav_offset = entry_number(t);
  vnav_target.vnav_active = true;
  redraw(draw_vnav_header);
  done();
}

void enter_cdi_radial(const char* t) {
  active_leg.obs_course = entry_number(t);
  active_leg.obs_mode = 1;
  redraw(draw_cdi_header);
  done();
}
