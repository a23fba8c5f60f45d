#include "map/map_render.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/settings.h"
#include "map/declutter.h"
#include "map/gfx/gfx.h"
#include "map/map_data.h"
#include "map/map_frame_layout.h"
#include "map/map_view.h"
#include "nav/geodesy.h"
#include "nav/nav_state.h"
#include "nav/targets.h"
#include "plan/flight_plan.h"

namespace {

constexpr double COURSE_LINE_NM = 100.0;  // each selected-course line through TO

std::int16_t px(double value) { return screen_coord(static_cast<int>(std::trunc(std::clamp(value, -1e6, 1e6)))); }

bool text_set(const char* text) { return text[0] != '\0' && text[0] != ' '; }

void draw_range_circle_and_bars(int row0, int col0) {
  const double p = map_view.px_per_nm;
  const double a = settings.aspect_ratio;
  if (text_set(settings.range_circle_text)) {
    const double r = std::atof(settings.range_circle_text);
    if (r * p * a < row0) gfx_arc(px(row0), px(col0), px(r * p), 0.0, 0.0, 0.0);
  }
  if (text_set(settings.clock_bars_text)) {
    const int d = std::atoi(settings.clock_bars_text);
    gfx_line(px(row0), px(col0), px(row0 - d * p * a), px(col0), GFX_DRAW);
    gfx_line(px(row0), px(col0), px(row0), px(d * p / 2 + col0), GFX_DRAW);
    gfx_line(px(row0), px(col0), px(row0), px(col0 - d * p / 2), GFX_DRAW);
  }
}

// "%3.0lf" with its leading blanks made "0": "030", "000".
void compass_label(double v, char (&text)[8]) {
  std::snprintf(text, sizeof text, "%3.0lf", v);
  for (int k = 0; k < 2; ++k)
    if (text[k] == ' ') text[k] = '0';
}

// The point at dist_nm along bearing v with h at the top, from the aircraft's point.
void compass_point(double dist_nm, double v, double h, int& row, int& col) {
  const MapGeometry& g = map_geometry();
  const ScreenOffset o = polar_to_screen(dist_nm, v, h);
  row = g.aircraft_row + o.drow;
  col = g.aircraft_col + o.dcol;
}

}  // namespace

void draw_polar_line(std::int16_t row, std::int16_t col, double dist_nm, double brg, double up,
                     std::int16_t mode) {
  const ScreenOffset o = polar_to_screen(dist_nm, brg, up);
  gfx_line(row, col, screen_coord(row + o.drow), screen_coord(col + o.dcol), mode);
}

void draw_aircraft() {
  const MapGeometry& g = map_geometry();
  if (!declutter_on(declutter_bit::CLOCK_BARS)) {
    // The symbol's nose is on the aircraft's point.
    gfx_draw_bitmap(SYM_AIRPLANE, px(g.aircraft_row + map_frame_layout().aircraft_symbol_below_rows),
                    px(g.aircraft_col), GFX_DRAW);
    return;
  }
  draw_range_circle_and_bars(g.aircraft_row, g.aircraft_col);
}

void draw_leg_lines(int /*row0*/, int /*col0*/, double lat, double lon, double track) {
  ActiveLeg& leg = active_leg;
  if (!map_pass_plan_view) {
    if (leg.from_ident[0] && leg.to_ident[0] && leg.obs_mode == 0) {
      gfx_line(leg.from_row, leg.from_col, leg.to_row, leg.to_col, GFX_DRAW);
    } else if (leg.obs_mode != 0) {
      // The selected course through TO, true there; the CDI measures from it too.
      leg.leg_course = true_course(leg.obs_course);
      leg.leg_back_course = leg.leg_course + 180;
      norm360(leg.leg_back_course);
      const double up = up_bearing_at(lat, lon, track, leg.to_lat, leg.to_lon);
      draw_polar_line(leg.to_row, leg.to_col, COURSE_LINE_NM, leg.leg_course, up, GFX_DRAW);
      draw_polar_line(leg.to_row, leg.to_col, COURSE_LINE_NM, leg.leg_back_course, up, GFX_DRAW);
    }
  }
  if (!declutter_on(declutter_bit::FLIGHT_PLAN) || flight_plan.count <= 1) return;
  for (int k = 0; k + 1 < flight_plan.count && k + 1 < PLAN_LIMIT; ++k) {
    const FlightPlanEntry& from = flight_plan.entries[k];
    const FlightPlanEntry& to = flight_plan.entries[k + 1];
    if (from.gap) continue;
    gfx_line(from.map_x, from.map_y, to.map_x, to.map_y, GFX_DRAW);
  }
}

void draw_compass() {
  if (!declutter_on(declutter_bit::COMPASS)) return;
  const MapGeometry& g = map_geometry();
  const double a = settings.aspect_ratio;
  const double p = map_view.px_per_nm;
  const int span = map_frame_layout().compass_span_deg;
  const double ring_px = g.aircraft_row / a;
  gfx_arc(px(g.aircraft_row), px(g.aircraft_col), px(ring_px - 5), 360.0 - span, span, 0.0);
  gfx_draw_bitmap(SYM_TRIANGLE_DOWN, 2, px(g.aircraft_col), GFX_DRAW);
  const double h = magnetic(nav_state.map_track);
  for (int s = -span; s <= span; ++s) {
    double v = h + s;
    norm360(v);
    if (std::trunc(std::fmod(v, 5.0)) != 0) continue;
    int outer_row = 0;
    int outer_col = 0;
    compass_point((ring_px - 5) / p, v, h, outer_row, outer_col);
    const bool long_tick = std::trunc(std::fmod(v, 10.0)) == 0;
    int inner_row = 0;
    int inner_col = 0;
    compass_point((ring_px - (long_tick ? 11 : 7)) / p, v, h, inner_row, inner_col);
    gfx_line(px(outer_row), px(outer_col), px(inner_row), px(inner_col), GFX_DRAW);
    if (!long_tick || std::trunc(std::fmod(v, 30.0)) != 0) continue;
    char label[8];
    compass_label(v, label);
    int label_row = 0;
    int label_col = 0;
    compass_point((ring_px - 19) / p, v, h, label_row, label_col);
    const int shift = s < -20 ? 0 : s < 20 ? 8 : 15;
    gfx_draw_text(label, 3, px(label_row), px(label_col - shift), GFX_OPAQUE);
  }
}
