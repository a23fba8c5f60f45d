// The --region box: decimal degrees, north and east positive. A box whose west edge is
// east of its east edge spans the 180 degree meridian.
#pragma once
#include <optional>
#include <string>

#include "lat_lon.h"

namespace crvdb {

struct Region {
  double south = -90.0, west = -180.0, north = 90.0, east = 180.0;

  bool contains(const LatLon& p) const {
    if (p.lat < south || p.lat > north) return false;
    return west <= east ? (p.lon >= west && p.lon <= east) : (p.lon >= west || p.lon <= east);
  }
  // The box grown by `nm` nautical miles on every side (on the sphere of 60 nm a degree;
  // east and west by the degrees of longitude that make `nm` at its widest latitude).
  Region grown_by_nm(double nm) const;

  // A box of positions (longitudes east positive, min_lon <= max_lon) overlaps the region.
  bool overlaps(double min_lat, double max_lat, double min_lon, double max_lon) const {
    if (max_lat < south || min_lat > north) return false;
    if (west <= east) return !(max_lon < west || min_lon > east);
    return max_lon >= west || min_lon <= east;
  }
};

// "S,W,N,E", for example "40.5,-74,45.5,-67"; nothing when it is not four numbers in range
// with south below north.
std::optional<Region> parse_region(const std::string& text);

}  // namespace crvdb
