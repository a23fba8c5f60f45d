// Finds the items near a position: a hash of 0.1 degree cells, for pairing navaids and
// naming cities.
#pragma once
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "geo_math.h"
#include "lat_lon.h"

namespace crvdb {

class SpatialIndex {
 public:
  void add(const LatLon& pos, std::size_t item) { cells_[key(cell(pos.lat), cell(pos.lon))].push_back({pos, item}); }

  // Calls visit(item, dist_nm) for every item within radius_nm.
  template <class Visit>
  void near(const LatLon& pos, double radius_nm, Visit visit) const {
    const double lat_span = radius_nm / 60.0;
    const double coslat = std::cos(std::fmin(89.0, std::fabs(pos.lat) + lat_span) * std::numbers::pi / 180.0);
    const double lon_span = lat_span / std::fmax(coslat, 1e-3);
    const long lat0 = cell(pos.lat - lat_span), lat1 = cell(pos.lat + lat_span);
    const long lon0 = cell(pos.lon - lon_span), lon1 = cell(pos.lon + lon_span);
    for (long a = lat0; a <= lat1; ++a)
      for (long o = lon0; o <= lon1; ++o) {
        const auto it = cells_.find(key(a, o));
        if (it == cells_.end()) continue;
        for (const auto& e : it->second) {
          const double d = sphere_dist_nm(pos, e.pos);
          if (d <= radius_nm) visit(e.item, d);
        }
      }
  }

 private:
  struct Entry {
    LatLon pos;
    std::size_t item;
  };
  static long cell(double deg) { return static_cast<long>(std::floor(deg * 10.0)); }
  static std::int64_t key(long lat_cell, long lon_cell) { return lat_cell * 100000 + lon_cell; }
  std::unordered_map<std::int64_t, std::vector<Entry>> cells_;
};

}  // namespace crvdb
