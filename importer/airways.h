// Airways: awy.dat's unordered segments become ordered point lists for AWY.DB, and the
// airway points decide which fixes are airway fixes (intersection codes, --fixes airway).
#pragma once
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "airac.h"
#include "awy_reader.h"
#include "db/records.h"
#include "diagnostics.h"
#include "draft.h"
#include "fix_reader.h"
#include "region.h"

namespace crvdb {

enum class FixPolicy { ALL, AIRWAY, NONE };

struct AirwayNode {
  std::string ident;
  LatLon pos;
  bool low = false;     // on a low airway (level 1)
  bool high = false;    // on a high airway (level 2)
  bool navaid = false;  // the point is a VOR or NDB of the database
  bool fix = false;     // the point is a fix of fix.dat
  bool in_region = true;
};

struct AirwayEdge {
  std::size_t a = 0, b = 0;  // node indexes
  int mea_ft = 0;
};

struct AirwayNetwork {
  std::vector<AirwayNode> nodes;
  // Keyed by the blank-padded 5-character name, so the map's order is AWY.DB's order.
  std::map<std::string, std::vector<AirwayEdge>> edges_by_name;
  long names_too_long = 0;  // segment names of more than 5 characters, left out
  long meas_above_limit = 0;  // segments whose MEA is above what AWY.DB holds, stored at it
  int highest_mea_ft = 0;
};

// The highest MEA an AWY.DB point holds (a 16-bit field).
constexpr int AIRWAY_MEA_LIMIT_FT = 32767;

// The segments with at least one end inside the region, one edge per airway name (a
// segment listed for low and high airways counts once, with the lower base as its MEA).
AirwayNetwork collect_airways(const AwyData& awy, const std::optional<Region>& region);

// Marks the airway points that are navaids among the drafts (same ident, near).
void mark_navaid_points(AirwayNetwork& network, const std::vector<Draft>& drafts);

// The fixes inside the region that the policy keeps, typed by their airway use, and the
// airway points that no file lists (kept unless the policy is NONE).
void add_fixes(const FixData& fixes, AirwayNetwork& network, FixPolicy policy,
               const std::optional<Region>& region, const CivilDate& date, std::vector<Draft>& drafts);

// AWY.DB: every airway as its simple paths, each walked from one end; the pieces of one
// airway follow each other, the last point of each piece but the last marked as a gap.
std::vector<AirwayPoint> airway_points(const AirwayNetwork& network);

}  // namespace crvdb
