// The automatic scale: the cruise scale on the way out, and near the destination the
// scale that puts it a little inside the upper part of the window.
#include <cmath>

#include "app/settings.h"
#include "map/info_panel.h"
#include "map/map_view.h"
#include "plan/flight_plan.h"

void auto_scale_step() {
  if (!settings.auto_scale || flight_plan.count < 1) return;
  // The map data pass of the previous frame left each entry's distance from the
  // aircraft in cum_dist.
  const double d_first = flight_plan.entries[0].cum_dist;
  const double d_last = flight_plan.entries[flight_plan.count - 1].cum_dist;
  const MapGeometry& g = map_geometry();
  double s = 0.0;
  if (d_last < d_first) {
    s = d_last * g.window_rows / (g.aircraft_row - settings.aspect_ratio * 5);
    s = std::trunc(s) + s * 0.1;
    if (s < settings.vicinity_scale) s = settings.vicinity_scale;
    if (s > settings.cruise_scale) s = settings.cruise_scale;
  } else {
    s = d_first > settings.cruise_after ? settings.cruise_scale : settings.vicinity_scale;
  }
  if (s != settings.map_scale) {
    set_scale(s);
    draw_scale_compass();
  }
}
