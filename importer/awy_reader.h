// The airway segments of an X-Plane awy.dat (640): one row per segment with both end
// points and their coordinates, every airway sharing the segment named in one field; and
// of earth_awy.dat (1100, the format of X-Plane 11 and 12), whose segments name their end
// points by ident, ICAO region and kind instead, resolved later against the fixes and
// navaids of the same build (airway_references.h).
#pragma once
#include <string>
#include <vector>

#include "diagnostics.h"
#include "lat_lon.h"
#include "named_point.h"
#include "region.h"

namespace crvdb {

struct AwySegment {
  std::string ident1;
  LatLon pos1;
  std::string ident2;
  LatLon pos2;
  int level = 1;        // 1 low, 2 high
  int base_100ft = 0;   // lower limit, hundreds of feet
  int top_100ft = 0;
  std::vector<std::string> names;  // "V143-V3-V39" split; names keep inner blanks
};

// An end point of an earth_awy.dat segment, by reference.
struct AwyPointReference {
  std::string ident;
  std::string region;  // ICAO region code
  int kind = NAMED_POINT_FIX;
};

// A segment of earth_awy.dat before its end points are found.
struct AwyReferenceSegment {
  AwyPointReference from, to;
  int level = 1;  // 1 low, 2 high
  int base_100ft = 0;
  int top_100ft = 0;
  std::vector<std::string> names;
  long line = 0;
};

struct AwyData {
  int version = 0;
  std::string cycle;
  std::string path;
  std::vector<AwySegment> segments;              // 640
  std::vector<AwyReferenceSegment> references;  // 1100: every segment, whatever the region
};

// Appends the segments with at least one end in `keep` (all without one; 1100 segments
// have no position yet and are all kept). False when the file cannot be opened or read,
// is not an awy.dat 640 or earth_awy.dat 1100, or holds more than MAX_KEPT_ROWS such
// segments.
bool read_awy(const std::string& path, AwyData& data, Diagnostics& diagnostics,
              const std::optional<Region>& keep = {});

}  // namespace crvdb
