#include "map/map_view.h"

#include <cmath>
#include <cstdlib>

#include "app/settings.h"
#include "db/fields.h"
#include "map/airspace.h"
#include "map/gfx/gfx.h"
#include "nav/geodesy.h"
#include "nav/nav_state.h"

MapView map_view{};

void set_scale(double scale_nm) {
  const MapGeometry& g = map_geometry();
  const double a = settings.aspect_ratio;
  settings.map_scale = scale_nm;
  map_view.px_per_nm = g.window_rows / scale_nm / a;
  // Circles and arcs on the map are ellipses of the screen's aspect.
  gfx_aspect_ratio = a;

  // The vertical extents are turned into horizontal pixel units by dividing by the aspect.
  const double above = g.rows_above / a;
  const double below = g.rows_below / a;
  const double half = g.half_width;
  map_view.upper_corner_angle = std::atan(half / above) * DEG_PER_RAD;
  map_view.lower_corner_angle = std::atan(half / below) * DEG_PER_RAD;
  map_view.upper_corner_dist = std::sqrt(above * above + half * half) / map_view.px_per_nm;
  map_view.lower_corner_dist = std::sqrt(below * below + half * half) / map_view.px_per_nm;

  map_view.tca_border_only = std::atof(settings.tca_border_scale_text) > scale_nm ? 0 : 1;
  empty_airspace_cache();
}

void compute_view_box() {
  const double track = nav_state.map_track;
  double behind = track - 180.0;
  norm360(behind);
  struct Corner {
    double course;
    double dist;
  };
  Corner corners[4] = {
      {track - map_view.upper_corner_angle, map_view.upper_corner_dist},
      {track + map_view.upper_corner_angle, map_view.upper_corner_dist},
      {behind - map_view.lower_corner_angle, map_view.lower_corner_dist},
      {behind + map_view.lower_corner_angle, map_view.lower_corner_dist},
  };
  for (int k = 0; k < 4; ++k) {
    Corner& c = corners[k];
    norm360(c.course);
    double lat = nav_state.lat;
    double lon = nav_state.lon;
    dead_reckon('D', lat, lon, c.dist, c.course);
    const auto lat_units = to_db_units_truncated(lat);
    const auto lon_units = to_db_units_truncated(lon);
    if (k == 0 || lat_units < map_view.view_min_lat) map_view.view_min_lat = lat_units;
    if (k == 0 || lat_units > map_view.view_max_lat) map_view.view_max_lat = lat_units;
    if (k == 0 || lon_units < map_view.view_min_lon) map_view.view_min_lon = lon_units;
    if (k == 0 || lon_units > map_view.view_max_lon) map_view.view_max_lon = lon_units;
  }
}
