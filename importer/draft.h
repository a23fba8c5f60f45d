// A waypoint on its way into wp.db: its record fields in host form, its name and city, and
// the runway, approach and frequency records that will follow it into their files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "db/records.h"
#include "lat_lon.h"

namespace crvdb {

struct Draft {
  std::uint8_t type = 0;
  std::string ident;  // 1 to 5 letters and digits
  LatLon pos;
  int elevation_ft = 0;
  int mag_var_west = 0;
  bool en_route = false;  // a fix on an airway, or marked enroute by its file
  std::string name;  // NAME.DB text, empty for none
  std::string city;  // CITY.DB text, empty for none
  std::vector<RunwayRecord> runways;
  std::vector<IlsRecord> ils;
  std::vector<FrequencyRecord> freqs;
};

}  // namespace crvdb
