// Magnetic variation for records whose sources carry none, from the World Magnetic Model
// edition valid at the data's date, evaluated at that date.
#pragma once
#include "airac.h"
#include "lat_lon.h"

namespace crvdb {

// Whole degrees, WEST positive, at sea level.
int variation_west(const LatLon& pos, const CivilDate& date);

}  // namespace crvdb
