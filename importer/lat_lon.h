// A position as the input files give it: degrees, north and EAST positive. Records turn
// longitudes west positive only when they are encoded (to_record_lon).
#pragma once
#include <cstdint>

#include "db/fields.h"

namespace crvdb {

struct LatLon {
  double lat = 0.0;
  double lon = 0.0;  // east positive
};

constexpr bool valid_position(double lat, double lon) {
  return lat >= -90.0 && lat <= 90.0 && lon >= -180.0 && lon <= 180.0;
}

inline std::int32_t to_record_lat(double lat) { return to_db_units(lat); }
// West positive. The meridian of 180 degrees is stored one unit short of it on the west
// side: at exactly 180 the map cell index of the longitude would run into the next
// latitude row's key.
inline std::int32_t to_record_lon(double lon_east) {
  std::int32_t units = to_db_units(-lon_east);
  constexpr std::int32_t LIMIT = 180 * 36000 - 1;
  if (units > LIMIT) units = LIMIT;
  if (units < -LIMIT) units = -LIMIT;
  return units;
}

}  // namespace crvdb
