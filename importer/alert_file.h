// OpenAir airspaces to alert.db, the airspace alerts' file: each airspace's closed outline
// with its arcs resolved into points (a circle kept as its centre and radius), its class,
// name, floor and ceiling as the file gives them.
#pragma once
#include <optional>
#include <vector>

#include "db/records.h"
#include "openair_reader.h"
#include "region.h"

namespace crvdb {

// The most a resolved arc's chord lies inside the arc, nautical miles.
constexpr double ALERT_ARC_SAG_NM = 0.01;

// The records of every airspace whose outline overlaps the region (all without one), in
// input order, the 180 degree meridian included. An outline of fewer than three distinct
// points has no inside and is left out.
std::vector<AlertRecord> alert_records(const std::vector<OpenAirSpace>& spaces,
                                       const std::optional<Region>& region);

}  // namespace crvdb
