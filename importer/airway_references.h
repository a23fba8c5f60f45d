// earth_awy.dat's segments name their end points by ident, ICAO region and kind: here they
// are found among the enroute fixes and navaids of the same build and become segments with
// positions, which are then mapped exactly as awy.dat 640's.
#pragma once
#include <optional>
#include <vector>

#include "awy_reader.h"
#include "diagnostics.h"
#include "fix_reader.h"
#include "nav_reader.h"
#include "region.h"

namespace crvdb {

// Appends to `segments` the reference segments whose ends are both found, and that have an
// end inside the region. A segment with an end that is in neither file is reported (file
// and line) as a malformed line and left out.
void resolve_airway_references(const AwyData& awy, const FixData& fixes, const NavData& nav,
                               const std::optional<Region>& region, std::vector<AwySegment>& segments,
                               Diagnostics& diagnostics);

}  // namespace crvdb
