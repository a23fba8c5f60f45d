// The airports of an X-Plane apt.dat (version 1000 and later): headers, runways, the
// tower viewpoint, the beacon, frequencies and, where the file has them, the 1302
// metadata rows. Everything else (taxiways, pavement, signs, traffic flow) is skipped.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "lat_lon.h"
#include "region.h"

namespace crvdb {

struct AptRunwayEnd {
  std::string name;  // as published: "09", "9", "27R", "01T", "xxx"
  LatLon pos;
};

struct AptRunway {
  bool water = false;
  int surface = 0;  // row 100 surface code; 0 for water runways
  AptRunwayEnd ends[2];
};

struct AptFrequency {
  int row_code = 0;    // 50 to 56 (1050 to 1056 are stored as 50 to 56)
  long freq_khz = 0;   // 25 kHz channels restored: 12012 in the file is 120125
  std::string name;    // raw bytes
};

struct AptAirport {
  int header_code = 1;  // 1 land airport, 16 seaplane base, 17 heliport
  std::string ident;
  std::string name;  // raw bytes, "[H] ..." tags included
  int elevation_ft = 0;
  bool tower_flag = false;
  int beacon_type = 0;
  std::vector<AptRunway> runways;
  std::optional<LatLon> first_area;  // midpoint of the first runway or the first helipad
  std::optional<LatLon> tower_view;
  std::optional<double> datum_lat, datum_lon;  // 1302 datum_lat / datum_lon
  std::string city;                            // 1302 city, raw bytes
  std::vector<AptFrequency> freqs;
  std::string path;
  long line = 0;
};

struct AptData {
  int version = 0;
  std::string cycle;
  std::vector<AptAirport> airports;
};

// The airport's reference position: the 1302 datum when the file gives one, else the
// midpoint of its first runway or helipad, else the tower viewpoint.
std::optional<LatLon> airport_position(const AptAirport& airport);

// Appends the airports of one file whose position lies in `keep` (all without one), each
// judged when its block ends; an airport without a position is reported and left out.
// False when the file cannot be opened or read, is not an apt.dat, or holds more airports
// inside `keep` than wp.db can hold.
bool read_apt(const std::string& path, AptData& data, Diagnostics& diagnostics,
              const std::optional<Region>& keep = {});

}  // namespace crvdb
