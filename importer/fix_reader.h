// The named fixes of an X-Plane fix.dat (600; the first three columns of 1100 are the
// same): position and ident only, no type and no region.
#pragma once
#include <string>
#include <vector>

#include "diagnostics.h"
#include "lat_lon.h"
#include "region.h"

namespace crvdb {

struct FixRow {
  LatLon pos;
  std::string ident;
};

struct FixData {
  int version = 0;
  std::string cycle;
  std::vector<FixRow> rows;
};

// Appends the fixes whose position lies in `keep` (all without one). False when the file
// cannot be opened or read, is not a fix.dat, or holds more than MAX_KEPT_ROWS fixes
// inside `keep`.
bool read_fix(const std::string& path, FixData& data, Diagnostics& diagnostics,
              const std::optional<Region>& keep = {});

}  // namespace crvdb
