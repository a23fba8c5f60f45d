// Every database file's records, in file order, as a build produces them.
#pragma once
#include <string>
#include <vector>

#include "db/records.h"

namespace crvdb {

// The most records a 16-bit record number or index can reach.
constexpr std::size_t RECORD_LIMIT = 65535;

struct Database {
  std::vector<Waypoint> waypoints;  // wp.db
  std::vector<NameRecord> names;    // NAME.DB
  std::vector<NameRecord> cities;   // CITY.DB
  std::vector<AirwayPoint> airways; // AWY.DB
  std::vector<RunwayRecord> runways;
  std::vector<IlsRecord> ils;
  std::vector<FrequencyRecord> freqs;
  std::vector<MapRecord> map;
  std::vector<GeoRecord> geo;
  std::vector<SuaHeader> sua;
  std::vector<SuaElement> elements;  // ele.db
  std::string validity_text;         // cyc.db, 26 characters
  std::vector<AlertRecord> alerts;   // alert.db (ours)
};

}  // namespace crvdb
