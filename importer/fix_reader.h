// The named fixes of an X-Plane fix.dat (600; the first three columns of 1100 are the
// same): position and ident only, no type and no region.
#pragma once
#include <string>
#include <vector>

#include "diagnostics.h"
#include "lat_lon.h"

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

bool read_fix(const std::string& path, FixData& data, Diagnostics& diagnostics);

}  // namespace crvdb
