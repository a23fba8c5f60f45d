// Named places for the city index: FlightGear's poi.dat (from OpenStreetMap), whose rows
// are "type lat lon name". Only cities (12) and towns (13) are kept.
#pragma once
#include <string>
#include <vector>

#include "diagnostics.h"
#include "lat_lon.h"
#include "region.h"

namespace crvdb {

constexpr int PLACE_CITY = 12;
constexpr int PLACE_TOWN = 13;

struct Place {
  int type = PLACE_TOWN;
  LatLon pos;
  std::string name;  // NAME.DB / CITY.DB text form (upper case letters, digits, blanks)
};

// Appends the cities and towns whose position lies in `keep` (all without one). False when
// the file cannot be opened or read, or holds more than MAX_KEPT_ROWS of them inside
// `keep`.
bool read_places(const std::string& path, std::vector<Place>& places, Diagnostics& diagnostics,
                 const std::optional<Region>& keep = {});

}  // namespace crvdb
