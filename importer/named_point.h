// A point an airway segment of earth_awy.dat (1100) may name instead of giving its
// position: an enroute fix of earth_fix.dat or a navaid of earth_nav.dat, by ident, ICAO
// region and kind, with the codes the airway file uses for the kinds.
#pragma once
#include <string>

#include "lat_lon.h"

namespace crvdb {

constexpr int NAMED_POINT_NDB = 2;   // an NDB of earth_nav.dat
constexpr int NAMED_POINT_VHF = 3;   // a VOR, VORTAC, VOR-DME or DME of earth_nav.dat
constexpr int NAMED_POINT_FIX = 11;  // an enroute fix of earth_fix.dat

struct NamedPoint {
  std::string ident;
  std::string region;  // ICAO region code, "K2"
  int kind = NAMED_POINT_FIX;
  LatLon pos;
};

}  // namespace crvdb
