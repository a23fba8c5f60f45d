// The plan view: the whole flight plan on the graphics screen, drawn by the map's passes
// without the aircraft and the panel, the route running across the screen from left to
// right.
#include <algorithm>
#include <cstdint>

#include "app/settings.h"
#include "map/airspace.h"
#include "map/gfx/gfx.h"
#include "map/map_data.h"
#include "map/map_frame_layout.h"
#include "map/map_render.h"
#include "map/map_targets.h"
#include "map/map_view.h"
#include "nav/geodesy.h"
#include "plan/flight_plan.h"
#include "plan/plan_editor.h"
#include "platform/profile.h"
#include "ui/screen.h"

namespace {

// The first entry's screen point: the route starts this far from the left edge and runs
// to as far from the right one, along the middle row of the screen (row 99 of 200; on
// the HP 95LX's 128 rows row 63, so that what lies below the route is shown too).
constexpr int START_COL = 10;
// The layers of the view: VORs with their idents, the plan and airspace.
constexpr std::uint16_t PLAN_VIEW_LAYERS = 0x01E0;
// The map data is loaded for this far either side of the route.
constexpr double DATA_MARGIN_NM = 60.0;
// Ends closer than this make a round trip: the view then spans to the entry farthest from
// the first. A plan whose entries all lie this close is shown at this span.
constexpr double MIN_SPAN_NM = 1.0;

// The entry that, with entry 0, sets the view's scale and direction: the last one, unless
// the plan returns to where it began.
int far_entry() {
  const FlightPlan& p = flight_plan;
  const FlightPlanEntry& first = p.entries[0];
  int far = p.count - 1;
  double dist = 0.0;
  double course = 0.0;
  gc_dist_brg(first.lat, first.lon, p.entries[far].lat, p.entries[far].lon, dist, course, 99999);
  if (dist >= MIN_SPAN_NM) return far;
  double farthest = dist;
  for (int k = 1; k < p.count; ++k) {
    gc_dist_brg(first.lat, first.lon, p.entries[k].lat, p.entries[k].lon, dist, course, 99999);
    if (dist > farthest) {
      farthest = dist;
      far = k;
    }
  }
  return far;
}

// The box of map data around the route: 60 nm across it from both ends.
void set_data_region(const FlightPlanEntry& a, const FlightPlanEntry& b, double across_brg) {
  std::int32_t lats[4];
  std::int32_t lons[4];
  int n = 0;
  for (const FlightPlanEntry* end : {&a, &b}) {
    for (const double brg : {across_brg, across_brg + 180.0}) {
      double lat = end->lat;
      double lon = end->lon;
      double course = brg;
      norm360(course);
      dead_reckon('D', lat, lon, DATA_MARGIN_NM, course);
      lats[n] = static_cast<std::int32_t>(lat * 36000.0);
      lons[n] = static_cast<std::int32_t>(lon * 36000.0);
      ++n;
    }
  }
  MapView& v = map_view;
  v.view_min_lat = *std::min_element(lats, lats + 4);
  v.view_max_lat = *std::max_element(lats, lats + 4);
  v.view_min_lon = *std::min_element(lons, lons + 4);
  v.view_max_lon = *std::max_element(lons, lons + 4);
}

void show_waiting_texts() {
  const ClipWindow full = gfx_full_screen();
  set_video_mode(machine().graphics_mode);
  gfx_set_clip(full);
  gfx_clear_rect(full.clip_top, full.clip_left, full.clip_bottom, full.clip_right);
  gfx_present();
  // Printed on the graphics screen; the finished view covers them.
  set_cursor(7, 5);
  print_text("INITIALIZING...");
  set_cursor(9, 5);
  print_text("LONGER FLIGHT PLANS REQUIRE");
  set_cursor(10, 5);
  print_text("MORE INITIALIZATION TIME.");
}

}  // namespace

void show_plan_view() {
  FlightPlan& p = flight_plan;
  if (p.count < 2) return;
  SettingsRecord& s = settings;
  const ClipWindow saved_clip = clip_window;
  show_waiting_texts();
  compute_legs();
  const MapFrameLayout& layout = map_frame_layout();
  sua_buffers(layout.sua_header_cap, layout.sua_element_cap);

  // The route across the screen: the bearing at the top is a right angle left of its
  // course, and its length fills the width between the margins.
  const FlightPlanEntry& first = p.entries[0];
  const FlightPlanEntry& far = p.entries[far_entry()];
  double span_nm = 0.0;
  double course = 0.0;
  gc_dist_brg(first.lat, first.lon, far.lat, far.lon, span_nm, course, 99999);
  span_nm = std::max(span_nm, MIN_SPAN_NM);
  double up = course - 90.0;
  norm360(up);
  if (up >= 360.0) up -= 360.0;
  const ClipWindow full = gfx_full_screen();
  const int start_row = full.clip_bottom / 2;
  const double saved_scale = s.map_scale;
  set_scale(span_nm * full.clip_bottom / s.aspect_ratio / (full.clip_right - 2 * START_COL));

  s.target_only_scale_saved = 0;
  const std::uint16_t saved_layers = s.declutter;
  s.declutter = PLAN_VIEW_LAYERS;
  map_pass_plan_view = true;
  clear_target_marks();
  set_data_region(first, far, up);

  map_data_pass(start_row, START_COL, first.lat, first.lon, up, first.mag_var);
  place_special_points(start_row, START_COL, first.lat, first.lon, up, first.mag_var);
  draw_leg_lines(start_row, START_COL, first.lat, first.lon, up);
  gfx_present();
  if (read_key() == 0) read_key();

  sua_buffers(-1, -1);
  set_scale(saved_scale);
  s.target_only_scale_saved = s.target_only_scale;
  s.declutter = saved_layers;
  map_pass_plan_view = false;
  gfx_set_clip(saved_clip);
  set_video_mode(machine().text_mode);
}
