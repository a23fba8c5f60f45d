// The panel's values, redrawn after every navigation update: track and speeds, the CDI
// with automatic sequencing and the trend marker, the information waypoint, clock times
// and the VNAV altitude.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/settings.h"
#include "app/program_state.h"
#include "map/info_panel.h"
#include "map/panel_text.h"
#include "nav/geodesy.h"
#include "nav/nav_state.h"
#include "nav/targets.h"
#include "ui/screen.h"

namespace {

constexpr double FEET_PER_NM = 6076.11;
constexpr double PANEL_DIST_LIMIT_NM = 9999;

void show_number(const char* format, double value, int width, PanelPoint at) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  panel_value(text, width, at);
}

void draw_track_and_speeds() {
  const PanelLayout& p = panel_layout();
  const NavState& n = nav_state;
  if (op_mode == NAV)
    show_number("%3.0f", magnetic(n.track), 3, p.mag_track);
  else
    panel_value("===", 3, p.mag_track);
  show_number("%3.0f", n.track, 3, p.true_track);
  if (n.ground_speed > 999)
    panel_value("===", 3, p.ground_speed);
  else
    show_number("%3.0f", n.ground_speed, 3, p.ground_speed);
  if (n.avg_ground_speed > 999 || n.avg_ground_speed == 0)
    panel_value("===", 3, p.avg_speed);
  else
    show_number("%3.0f", n.avg_ground_speed, 3, p.avg_speed);
}

// Whether the aircraft has passed the TO waypoint of the active leg: within the
// sequencing radius of TO and beyond the line through TO square to the leg. A leg shorter
// than the radius is in addition held until the aircraft is farther from TO than the leg
// is long. Being farther than that alone is no sign of having passed TO: an aircraft
// parked at or behind FROM is too. A leg of no length has no direction, so there the
// distance alone tells.
bool to_waypoint_passed() {
  const ActiveLeg& leg = active_leg;
  if (leg.to_dist >= SEQUENCE_RADIUS_NM) return false;
  if (leg.leg_dist < SEQUENCE_RADIUS_NM && !(leg.to_dist > leg.leg_dist)) return false;
  if (leg.leg_dist == 0) return true;
  return past_to_perpendicular(nav_state.lat, nav_state.lon);
}

void sequence_leg() {
  ActiveLeg& leg = active_leg;
  if (settings.auto_sequence != 'Y' || std::strncmp(leg.from_ident, "PPOS", 4) == 0 ||
      leg.obs_mode != 0)
    return;
  if (to_waypoint_passed()) {
    set_active_leg(1);
    // The map data pass measured the old TO; the frame that shows the new leg shows it
    // measured to its own TO.
    gc_dist_brg(nav_state.lat, nav_state.lon, leg.to_lat, leg.to_lon, leg.to_dist, leg.to_brg,
                NO_DISTANCE_LIMIT_NM);
  }
  draw_cdi_header();
}

void draw_needle_head(std::int16_t col) {
  const PanelLayout& p = panel_layout();
  gfx_line(p.needle_top, col, p.needle_head, static_cast<std::int16_t>(col - 2), GFX_DRAW);
  gfx_line(p.needle_top, col, p.needle_head, static_cast<std::int16_t>(col + 2), GFX_DRAW);
}

// The scale: a dot every fifth of full scale either side, and the aircraft in the middle.
void draw_cdi_scale() {
  const PanelLayout& p = panel_layout();
  for (int k = 1; k <= 5; ++k) {
    const auto offset = static_cast<std::int16_t>(k * p.needle_px_per_nm / 5);
    gfx_draw_bitmap(SYM_DOT, p.cdi_row, static_cast<std::int16_t>(p.cdi_centre - offset), GFX_DRAW);
    gfx_draw_bitmap(SYM_DOT, p.cdi_row, static_cast<std::int16_t>(p.cdi_centre + offset), GFX_DRAW);
  }
  gfx_draw_bitmap(SYM_AIRPLANE, p.cdi_row, p.cdi_centre, GFX_DRAW);
}

void draw_deviation() {
  const PanelLayout& p = panel_layout();
  const ActiveLeg& leg = active_leg;
  const NavState& n = nav_state;
  const double x = cross_track_nm(n.lat, n.lon, leg.to_lat, leg.to_lon, leg.leg_back_course);
  const std::int16_t v = cdi_needle_col(x);
  panel_clear(p.needle_area);
  draw_cdi_scale();
  gfx_line(p.needle_top, v, p.needle_bottom, v, GFX_DRAW);
  draw_needle_head(v);
  char text[16];
  if (std::fabs(x) > 10.0)
    std::strcpy(text, "10+");
  else
    std::snprintf(text, sizeof text, "%3.1f", std::fabs(x));
  panel_value(text, 3, x < 0 ? p.deviation_right : p.deviation_left);

  // Where the aircraft will be after the trend lead time at its present track and speed.
  const double lead_s = std::atof(settings.trend_lead_time);
  if (lead_s != 0) {
    double lat = n.lat, lon = n.lon;
    dead_reckon('D', lat, lon, lead_s * n.ground_speed / 3600, n.track);
    draw_needle_head(cdi_needle_col(
        cross_track_nm(lat, lon, leg.to_lat, leg.to_lon, leg.leg_back_course)));
  }
}

void draw_time_pair(const TimeTexts& t, PanelPoint ete, PanelPoint eta) {
  panel_value(t.ete, 4, ete);
  panel_value(t.eta, 5, eta);
}

void draw_cdi_values() {
  const PanelLayout& p = panel_layout();
  sequence_leg();
  const ActiveLeg& leg = active_leg;
  if (leg.obs_mode == 0) {
    show_number("%3.0f", magnetic(leg.leg_course), 3, p.leg_course);
    show_number("%6.1f", leg.leg_dist, 6, p.leg_dist);
  } else {
    panel_value("===", 3, p.leg_course);
    panel_value("====", 4, p.leg_missing_dist);
  }
  show_number("%3.0f", magnetic(leg.to_brg), 3, p.to_brg);
  show_number("%6.1f", leg.to_dist, 6, p.to_dist);
  draw_time_pair(time_texts(leg.to_dist), p.to_ete, p.to_eta);
  draw_deviation();
}

void draw_info_values() {
  const PanelLayout& p = panel_layout();
  InfoWaypoint& w = info_waypoint;
  if (!w.info_fresh)
    gc_dist_brg(nav_state.lat, nav_state.lon, w.info_lat, w.info_lon, w.info_dist, w.info_radial,
                PANEL_DIST_LIMIT_NM);
  show_number("%3.0f", magnetic(w.info_radial), 3, p.info_radial);
  show_number("%6.1f", w.info_dist, 6, p.info_dist);
  const TimeTexts t = time_texts(w.info_dist);
  draw_time_pair(t, p.info_ete, p.info_eta);
  panel_value(t.total, 4, p.info_total);
}

void draw_clock_times() {
  const PanelLayout& p = panel_layout();
  char now[] = "hh:mi";
  fill_date_time(now);
  panel_value(now, 5, p.time_now);
  if (settings.takeoff_state == 3) {
    char takeoff[16];
    std::snprintf(takeoff, sizeof takeoff, "%2.2s:%2.2s", settings.auto_takeoff_time,
                  settings.auto_takeoff_time + 2);
    panel_value(takeoff, 5, p.takeoff_time);
  } else {
    panel_value("==:==", 5, p.takeoff_time);
  }
  char air[6];
  air_time_text(air);
  panel_value(air, 5, p.air_time);
}

void draw_vnav_values() {
  const PanelLayout& p = panel_layout();
  VnavTarget& v = vnav_target;
  if (!v.vnav_fresh) {
    double brg = 0;
    gc_dist_brg(nav_state.lat, nav_state.lon, v.vnav_lat, v.vnav_lon, v.vnav_dist, brg,
                PANEL_DIST_LIMIT_NM);
  }
  const double run_ft = (v.vnav_dist - v.vnav_offset) * FEET_PER_NM;
  const double alt =
      v.vnav_mode == 'C'
          ? v.vnav_target_alt - run_ft * std::tan(settings.vnav_climb_angle / DEG_PER_RAD)
          : run_ft * std::tan(settings.vnav_descent_angle / DEG_PER_RAD) + v.vnav_target_alt;
  // A result that does not fit the five characters is not shown cut.
  if (v.vnav_target_alt >= 0 && alt < 99999 && alt > -9999.5)
    show_number("%5.0f", alt, 5, p.vnav_alt);
  else
    panel_value("=====", 5, p.vnav_alt);
}

}  // namespace

double cross_track_nm(double lat, double lon, double to_lat, double to_lon,
                      double back_course_deg) {
  double d = 0, b = 0;
  gc_dist_brg(to_lat, to_lon, lat, lon, d, b, PANEL_DIST_LIMIT_NM);
  return -d * std::sin((back_course_deg - b) / DEG_PER_RAD);
}

bool cdi_leg_active() {
  const ActiveLeg& leg = active_leg;
  return (leg.to_ident[0] != '\0' && leg.from_ident[0] != '\0') || leg.obs_mode;
}

bool past_to_perpendicular(double lat, double lon) {
  const ActiveLeg& leg = active_leg;
  double d = 0, b = 0;
  gc_dist_brg(leg.to_lat, leg.to_lon, lat, lon, d, b, PANEL_DIST_LIMIT_NM);
  return std::cos((leg.leg_back_course - b) / DEG_PER_RAD) < 0;
}

std::int16_t cdi_needle_col(double cross_track) {
  const PanelLayout& p = panel_layout();
  const double scaled = cross_track * p.needle_px_per_nm;
  int v = static_cast<int>(std::fmax(-p.needle_px_per_nm, std::fmin(p.needle_px_per_nm, scaled)));
  return static_cast<std::int16_t>(v + p.cdi_centre);
}

void update_panel() {
  draw_track_and_speeds();
  if (cdi_leg_active()) draw_cdi_values();
  if (info_waypoint.info_ident[0] != '\0') draw_info_values();
  draw_clock_times();
  if (vnav_target.vnav_active) draw_vnav_values();
}
