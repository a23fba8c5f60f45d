// The airway segments of an X-Plane awy.dat (640): one row per segment with both end
// points and their coordinates, every airway sharing the segment named in one field.
// Later versions (1100) drop the coordinates and are refused.
#pragma once
#include <string>
#include <vector>

#include "diagnostics.h"
#include "lat_lon.h"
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

struct AwyData {
  int version = 0;
  std::string cycle;
  std::vector<AwySegment> segments;
};

// Appends the segments with at least one end in `keep` (all without one). False when the
// file cannot be opened or read, is not an awy.dat 640, or holds more than MAX_KEPT_ROWS
// such segments.
bool read_awy(const std::string& path, AwyData& data, Diagnostics& diagnostics,
              const std::optional<Region>& keep = {});

}  // namespace crvdb
