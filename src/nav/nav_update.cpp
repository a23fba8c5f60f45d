#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/program_state.h"
#include "app/settings.h"
#include "link/fix_position.h"
#include "link/nav_fix.h"
#include "map/keyboard_handler.h"
#include "nav/geodesy.h"
#include "nav/nav_state.h"
#include "nav/nav_update.h"
#include "tracklog/track_log.h"
#include "ui/screen.h"

namespace {

// The fix's texts into the navigation state.
void take_fix(const NavFix& fix) {
  NavState& n = nav_state;
  n.lat = latitude_of_text(fix.lat_text);
  n.lon = longitude_of_text(fix.lon_text);
  const int variation = std::atoi(fix.magvar_text);
  n.mag_var = static_cast<std::int16_t>(fix.magvar_text[3] == 'E' ? -variation : variation);
  n.ground_speed = std::atof(fix.speed_text);
  // Into 0 to 360, 360 itself made 0: an Apollo track is magnetic made true by the
  // variation and can pass 359 or go below 0.
  n.track = std::fmod(std::atof(fix.track_text), 360.0);
  if (n.track < 0) n.track += 360.0;
  n.fix_time = fix.fix_time;
  // The panel shows the receiver's track; the map keeps the last one flown fast enough.
  if (n.ground_speed >= TRACK_HOLD_SPEED_KT || !n.map_track_known) {
    n.map_track = n.track;
    n.map_track_known = true;
  }
}

void local_time_text(char* text, const char* picture) {
  std::strcpy(text, picture);
  fill_date_time(text);
}

void takeoff_event() {
  refresh_nearest_airport();
  local_time_text(settings.auto_takeoff_time, "hhmi");
  char date[9];
  local_time_text(date, "ccyymmdd");
  // The take-off time, and four blanks that clear the stored landing time.
  write_setting_text(settings_offset::AUTO_TAKEOFF, 8, "%4.4s    ", settings.auto_takeoff_time);
  write_setting_text(settings_offset::AUTO_DEPARTURE, 5, "%5.5s", nav_state.nearest_airport);
  write_setting_text(settings_offset::AUTO_LOG_DATE, 8, "%8.8s", date);
}

void landing_event() {
  refresh_nearest_airport();
  local_time_text(settings.auto_landing_time, "hhmi");
  write_setting_text(settings_offset::AUTO_TAKEOFF, 8, "%4.4s%4.4s", settings.auto_takeoff_time,
                     settings.auto_landing_time);
  write_setting_text(settings_offset::AUTO_ARRIVAL, 5, "%5.5s", nav_state.nearest_airport);
}

}  // namespace

void detect_takeoff_landing() {
  SettingsRecord& s = settings;
  if (nav_state.ground_speed > AIRBORNE_SPEED_KT) {
    if (s.landing_state >= EVENT_FIXES) return;  // landed: nothing until the counts are reset
    s.landing_state = 0;
    if (s.takeoff_state < EVENT_FIXES && ++s.takeoff_state == EVENT_FIXES) takeoff_event();
  } else if (s.takeoff_state < EVENT_FIXES) {
    s.takeoff_state = 0;
  } else if (s.landing_state < EVENT_FIXES && ++s.landing_state == EVENT_FIXES) {
    landing_event();
  }
}

void update_position_history() {
  NavState& n = nav_state;
  if (n.history_last_time == 0 || n.fix_time - n.history_last_time >= HISTORY_SPACING) {
    n.history[n.history_next] = {n.lat, n.lon, n.fix_time};
    n.history_last_time = n.fix_time;
    n.history_next = static_cast<std::int16_t>((n.history_next + 1) % HISTORY_SLOTS);
  }
  // The slot written next holds the oldest entry (or is still empty).
  const HistoryEntry& oldest = n.history[n.history_next];
  if (oldest.lat == 0.0 || oldest.time == n.fix_time) {
    n.avg_ground_speed = 0;
    return;
  }
  double dist_nm = 0, brg_deg = 0;
  gc_dist_brg(oldest.lat, oldest.lon, n.lat, n.lon, dist_nm, brg_deg, NO_DISTANCE_LIMIT_NM);
  n.avg_ground_speed = dist_nm == 0 ? 0 : dist_nm / (n.fix_time - oldest.time) * 3600;
}

void empty_position_history() {
  for (HistoryEntry& entry : nav_state.history) entry.lat = 0.0;
  nav_state.history_next = 0;
  nav_state.history_last_time = 0;
}

void demo_step() {
  NavState& n = nav_state;
  const std::int32_t now = clock_seconds();
  if (n.fix_time == -1) {
    n.demo_lat = n.lat;
    n.demo_lon = n.lon;
    n.demo_time = now;
  }
  n.track = std::atof(n.demo_course_text);
  n.ground_speed = std::atof(n.demo_speed_text);
  // The demonstration course is the pilot's, exact at any speed.
  n.map_track = n.track;
  n.map_track_known = true;
  n.fix_time = now;
  const double dist_nm = (n.fix_time - n.demo_time) * n.ground_speed / 3600;
  dead_reckon('D', n.demo_lat, n.demo_lon, dist_nm, n.track);
  n.lat = n.demo_lat;
  n.lon = n.demo_lon;
  n.demo_time = n.fix_time;
}

namespace {
NearestAirportFinder nearest_airport_finder = nullptr;
}

void set_nearest_airport_finder(NearestAirportFinder finder) { nearest_airport_finder = finder; }

void refresh_nearest_airport() {
  // The map picture finds the nearest airport itself unless it draws airspace alone or
  // only the targets.
  if (!(settings.map_scale > settings.target_only_scale_saved || (settings.declutter & DECLUTTER_TARGET_ONLY)))
    return;
  if (nearest_airport_finder) nearest_airport_finder();
}

void nav_update() {
  if (op_mode == DEMO) {
    demo_step();
    abort_request = false;
    return;
  }
  // Esc must be able to end the wait: the keyboard handler is hooked for it when it is
  // not already.
  const bool hooked_here = !keyboard_hooked;
  if (hooked_here) hook_keyboard();
  NavFix fix{};
  fix.fix_time = nav_state.fix_time;
  get_nav_fix(fix);
  if (hooked_here) unhook_keyboard();
  if (abort_request) return;
  take_fix(fix);
  log_track_fix(fix, nav_state.track);
  detect_takeoff_landing();
  update_position_history();
}
