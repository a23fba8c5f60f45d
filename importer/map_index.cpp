#include "map_index.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "db/fields.h"
#include "db/map_cells.h"
#include "geo_math.h"

namespace crvdb {
namespace {

struct Placed {
  std::uint32_t key;
  MapRecord record;
};

MapRecord feature(const Waypoint& wp) {
  const std::uint16_t lat_cell = lat_cell_of(wp.lat);
  const std::uint16_t lon_cell = lon_cell_of(wp.lon);
  const LatLon corner{cell_corner_lat_deg(lat_cell), -cell_corner_lon_deg(lon_cell)};
  const LatLon pos{from_db_units(wp.lat), -from_db_units(wp.lon)};
  const DistBrg db = sphere_dist_brg(corner, pos);
  MapRecord r;
  r.type = wp.type;
  std::copy(wp.ident, wp.ident + 5, r.ident);
  // A cell is at most a degree across (the bands on either side of 0 share one), so the
  // distance always fits.
  r.dist = static_cast<std::uint16_t>(std::min(65535L, std::lround(db.dist_nm * 100.0)));
  r.brg = static_cast<std::int16_t>(bearing_tenths(db.brg_deg));
  return r;
}

std::string cell_text(std::uint32_t key) {
  const double lat = cell_corner_lat_deg(static_cast<std::uint16_t>(key / 720));
  const double lon_west = cell_corner_lon_deg(static_cast<std::uint16_t>(key % 720));
  char text[64];
  std::snprintf(text, sizeof text, "%.1f%c %.1f%c", std::fabs(lat), lat < 0 ? 'S' : 'N',
                std::fabs(lon_west), lon_west < 0 ? 'E' : 'W');
  return text;
}

}  // namespace

bool build_map_index(const std::vector<Waypoint>& waypoints, const AirspaceBuild& airspace,
                     std::vector<MapRecord>& map, std::vector<GeoRecord>& geo, Diagnostics& diagnostics) {
  std::vector<Placed> placed;
  placed.reserve(waypoints.size());
  for (const auto& wp : waypoints) placed.push_back({cell_key(lat_cell_of(wp.lat), lon_cell_of(wp.lon)), feature(wp)});
  std::size_t references = 0;
  for (std::size_t h = 0; h < airspace.headers.size(); ++h) {
    const CellSpan& span = airspace.cells[h];
    for (unsigned a = span.min_lat_cell; a <= span.max_lat_cell; ++a)
      for (unsigned o = span.min_lon_cell; o <= span.max_lon_cell; ++o) {
        MapRecord r;
        r.type = MAP_SUA_REFERENCE;
        std::copy(airspace.headers[h].ident, airspace.headers[h].ident + 5, r.ident);
        placed.push_back({cell_key(static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(o)), r});
        ++references;
      }
  }
  if (placed.size() > 65535) {
    diagnostics.error("map.db would hold " + std::to_string(placed.size()) + " features (" +
                      std::to_string(waypoints.size()) + " waypoints and " + std::to_string(references) +
                      " airspace references), more than its limit of 65535: narrow --region, show fewer "
                      "fixes (--map-fixes en-route or --map-fixes none) or give fewer --airspace files");
    return false;
  }
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.key < b.key; });
  map.clear();
  geo.clear();
  for (std::size_t i = 0; i < placed.size();) {
    std::size_t j = i;
    std::size_t airspace_refs = 0;
    while (j < placed.size() && placed[j].key == placed[i].key) {
      if (placed[j].record.type == MAP_SUA_REFERENCE) ++airspace_refs;
      ++j;
    }
    const std::size_t count = j - i;
    if (count > MAP_CELL_LIMIT) {
      diagnostics.error("the map cell at " + cell_text(placed[i].key) + " would hold " + std::to_string(count) +
                        " features (" + std::to_string(airspace_refs) + " of them airspace), more than the "
                        "map's limit of " + std::to_string(MAP_CELL_LIMIT) +
                        " per cell: show fewer fixes (--map-fixes en-route or --map-fixes none)" +
                        (airspace_refs > 0 ? " or give fewer --airspace files" : ""));
      return false;
    }
    geo.push_back({placed[i].key, static_cast<std::uint16_t>(count), static_cast<std::uint16_t>(map.size())});
    for (std::size_t k = i; k < j; ++k) map.push_back(placed[k].record);
    i = j;
  }
  return true;
}

}  // namespace crvdb
