// OpenAir airspaces to sua.db headers and ele.db elements, with the map cells each one
// must be referenced from in map.db.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "db/records.h"
#include "diagnostics.h"
#include "openair_reader.h"
#include "region.h"

namespace crvdb {

constexpr double SAME_POINT_NM = 0.005;  // closer than this, two points of an outline are one

struct CellSpan {
  std::uint16_t min_lat_cell = 0, max_lat_cell = 0;
  std::uint16_t min_lon_cell = 0, max_lon_cell = 0;
};

struct AirspaceBuild {
  std::vector<SuaHeader> headers;  // sorted by ident, first_element set
  std::vector<SuaElement> elements;
  std::vector<CellSpan> cells;  // per header: the cells its bounding box covers
};

// The bearings an arc passes through from start to end in its own direction (360 for a
// whole turn), and its point `along_deg` past its start.
double arc_sweep_deg(const OutlinePiece& arc);
LatLon arc_point(const OutlinePiece& arc, double along_deg);

// The airspace's bounding box overlaps the region (always without one).
bool overlaps_region(const OpenAirSpace& space, const std::optional<Region>& region);

// Builds every airspace whose bounding box overlaps the region (all when there is none).
// An airspace that cannot be encoded (wider than the offsets reach, across the 180 degree
// meridian, more arcs than the element limit) is reported and left out.
void build_airspace(const std::vector<OpenAirSpace>& spaces, const std::optional<Region>& region,
                    AirspaceBuild& build, Diagnostics& diagnostics);

}  // namespace crvdb
