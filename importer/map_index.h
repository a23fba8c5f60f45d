// map.db and geo.db: every waypoint the map shows as a point feature of its half-degree cell, and a
// reference to every airspace from each cell its bounding box covers.
#pragma once
#include <vector>

#include "airspace.h"
#include "db/records.h"
#include "diagnostics.h"

namespace crvdb {

// The map's record buffer holds 500 records, and the program ends ("MAP BUFFER
// OVERLOAD") when one cell has more.
constexpr std::size_t MAP_CELL_LIMIT = 500;

// False (after an error naming the count, the limit and what to narrow) when the features
// do not fit the 16-bit indexes or a cell holds more than MAP_CELL_LIMIT.
bool build_map_index(const std::vector<Waypoint>& waypoints, const AirspaceBuild& airspace,
                     std::vector<MapRecord>& map, std::vector<GeoRecord>& geo, Diagnostics& diagnostics);

}  // namespace crvdb
