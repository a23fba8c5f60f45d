// The panel's frame, its labels and the headers that change with the navigation targets.
#include <cstdio>

#include "app/settings.h"
#include "map/display_state.h"
#include "map/info_panel.h"
#include "map/map_view.h"
#include "map/panel_text.h"
#include "map/panel_windows.h"
#include "nav/targets.h"

namespace {

constexpr const char* BLANK_HEADER = "            ";  // twelve blanks

}  // namespace

void draw_panel_frame() {
  install_strip_drawing();
  const PanelLayout& p = panel_layout();
  const std::int16_t bottom = p.screen_bottom, right = p.screen_right;
  gfx_line(0, 0, 0, right, GFX_DRAW);
  gfx_line(0, right, bottom, right, GFX_DRAW);
  gfx_line(bottom, 0, bottom, right, GFX_DRAW);
  gfx_line(0, 0, bottom, 0, GFX_DRAW);
  gfx_line(0, p.panel_border, bottom, p.panel_border, GFX_DRAW);
  panel_separator(p.sep_strip);
  panel_separator(p.sep_speed);

  panel_small_char(p.degree_mark, p.track_degree[0]);
  panel_small_char(p.degree_mark, p.track_degree[1]);
  panel_value("T", 1, p.true_mark);
  panel_value(p.kt_text, 2, p.kt_label);
  panel_value(p.ka_text, 2, p.ka_label);
  panel_small("TIME", p.time_label);
  panel_small("T/O", p.takeoff_label);
  panel_small("AIR", p.air_label);

  draw_speed_marker();
  draw_cdi_header();
  draw_info_header();
  draw_vnav_header();
  draw_scale_compass();
}

void draw_speed_marker() {
  const PanelLayout& p = panel_layout();
  const int in_use = use_avg_speed ? 1 : 0;
  panel_value_char(p.arrow_right, p.speed_marker[in_use]);
  panel_value_char(' ', p.speed_marker[1 - in_use]);
}

void draw_cdi_header() {
  const PanelLayout& p = panel_layout();
  const ActiveLeg& leg = active_leg;
  panel_clear(p.cdi_area);
  if (leg.to_ident[0] != '\0' && leg.from_ident[0] != '\0') {
    panel_value(leg.from_ident, 5, p.from_ident, GFX_DRAW);
    panel_value(leg.to_ident, 5, p.to_ident, GFX_DRAW);
    panel_small_char('D', p.leg_direct);
    panel_small_char(p.arrow_right, p.leg_arrow);
  } else if (leg.obs_mode) {
    panel_value(leg.to_ident, 5, p.from_ident, GFX_DRAW);
    char course[16];
    std::snprintf(course, sizeof course, "%3.0f", leg.obs_course);
    panel_value(course, 10, p.obs_course, GFX_DRAW);
    panel_small_char(p.degree_mark, p.obs_degree);
  } else {
    panel_value("NO CDI INFO", 11, p.from_ident, GFX_DRAW);
  }
  panel_small_char(p.degree_mark, p.cdi_degree[0]);
  panel_small_char(p.degree_mark, p.cdi_degree[1]);
  panel_value(p.nm_text, 2, p.cdi_nm[0]);
  panel_value(p.nm_text, 2, p.cdi_nm[1]);
  panel_separator(p.sep_cdi);
}

void draw_info_header() {
  const PanelLayout& p = panel_layout();
  panel_clear(p.info_area);
  if (info_waypoint.info_ident[0] != '\0') {
    panel_small_char('D', p.info_direct);
    panel_small_char(p.arrow_right, p.info_arrow);
    panel_value(info_waypoint.info_ident, 5, p.info_ident, GFX_DRAW);
  } else {
    panel_value("NO INFO WP", 10, p.info_missing, GFX_DRAW);
  }
  panel_small_char(p.degree_mark, p.info_degree);
  panel_value(p.nm_text, 2, p.info_nm);
  panel_value("TOTAL", 5, p.total_label, GFX_DRAW);
  panel_separator(p.sep_info);
}

void draw_vnav_header() {
  const PanelLayout& p = panel_layout();
  const VnavTarget& v = vnav_target;
  if (v.vnav_active) {
    panel_value(BLANK_HEADER, 12, p.vnav_header);
    panel_value_char(v.vnav_mode == 'D' ? p.arrow_down : p.arrow_up, p.vnav_header);
    panel_value(v.vnav_ident, 5, p.vnav_ident);
  } else {
    panel_value("NO VNAV INFO", 12, p.vnav_header);
  }
  panel_separator(p.sep_time);
  panel_separator(p.sep_vnav);
}

void draw_scale_compass() {
  const PanelLayout& p = panel_layout();
  const double scale = settings.map_scale;
  const double aspect = settings.aspect_ratio;
  char line[40];
  std::snprintf(line, sizeof line, "SCALE   %3.0f%s", scale, p.nm_text);
  panel_value(line, 16, p.scale_line);
  // The distance the compass ring of the map stands for.
  const MapGeometry& g = map_geometry();
  const double compass_nm = (g.aircraft_row / aspect - 5) / (g.window_rows / scale / aspect);
  std::snprintf(line, sizeof line, "COMPASS %3.0f%s", compass_nm, p.nm_text);
  panel_value(line, 16, p.compass_line);
}
