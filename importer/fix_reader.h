// The named fixes of an X-Plane fix.dat: 600 has position and ident only; earth_fix.dat
// 1101 and 1200 add the terminal area ("ENRT" for enroute fixes, else an airport), the
// ICAO region and the waypoint type (and 1200 a name), which the build does not need
// beyond the terminal area (enroute fixes go on the map) and the region of enroute fixes,
// by which airways of earth_awy.dat name them.
#pragma once
#include <string>
#include <vector>

#include "diagnostics.h"
#include "lat_lon.h"
#include "named_point.h"
#include "region.h"

namespace crvdb {

struct FixRow {
  LatLon pos;
  std::string ident;
  bool marked_enroute = false;  // 1101 and later: terminal area "ENRT"; 600 has no such column
};

struct FixData {
  int version = 0;
  std::string cycle;
  std::vector<FixRow> rows;
  // 1101 and later: every enroute fix, inside the region or not, for the airway ends.
  std::vector<NamedPoint> enroute;
};

// Appends the fixes whose position lies in `keep` (all without one). False when the file
// cannot be opened or read, is not a fix.dat, or holds more than MAX_KEPT_ROWS fixes
// inside `keep`.
bool read_fix(const std::string& path, FixData& data, Diagnostics& diagnostics,
              const std::optional<Region>& keep = {});

}  // namespace crvdb
