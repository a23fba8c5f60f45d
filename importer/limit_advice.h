// What a build over the record limits of wp.db and AWY.DB can do instead: the fix
// choices that fit, and a region that fits, found on the data itself, so that the error
// names a build that succeeds.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "awy_reader.h"
#include "draft.h"
#include "region.h"

namespace crvdb {

struct LimitCounts {
  std::size_t waypoints = 0;       // with the chosen --fixes
  std::size_t airway_points = 0;   // AWY.DB, whatever --fixes keeps
  std::optional<std::size_t> waypoints_with_airway_fixes;  // --fixes airway, when it differs
  std::optional<std::size_t> waypoints_without_fixes;      // --fixes none, when it differs
};

// The waypoints inside `box` among `drafts`, and AWY.DB's points for the airway segments
// of `awy` with an end inside it.
std::size_t waypoints_inside(const std::vector<Draft>& drafts, const Region& box);
std::size_t airway_points_inside(const AwyData& awy, const Region& box);

// The error text: the counts over their limits, the --fixes choices that make everything
// fit, and a region around the middle of the waypoints (their median position) that fits
// with the options given, with the limits of the format.
std::string limit_advice(const LimitCounts& counts, const std::vector<Draft>& drafts, const AwyData& awy,
                         const std::optional<Region>& region);

}  // namespace crvdb
