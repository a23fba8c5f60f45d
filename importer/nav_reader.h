// The navaids of an X-Plane nav.dat (810; 1100 and 1150 with their region columns):
// NDBs, VORs, localizers, glideslopes, markers and DMEs, as rows. Pairing them into
// facilities and approaches is left to the mapping.
#pragma once
#include <string>
#include <vector>

#include "diagnostics.h"
#include "lat_lon.h"
#include "named_point.h"
#include "region.h"

namespace crvdb {

constexpr int NAV_NDB = 2;
constexpr int NAV_VOR = 3;
constexpr int NAV_LOC_ILS = 4;
constexpr int NAV_LOC_ONLY = 5;
constexpr int NAV_GLIDESLOPE = 6;
constexpr int NAV_OUTER_MARKER = 7;
constexpr int NAV_MIDDLE_MARKER = 8;
constexpr int NAV_INNER_MARKER = 9;
constexpr int NAV_DME_PAIRED = 12;
constexpr int NAV_DME_STANDALONE = 13;

struct NavRow {
  int code = 0;
  LatLon pos;
  int elevation_ft = 0;
  long freq = 0;       // NDB kHz; VOR, LOC, GS, DME MHz x 100; markers 0
  double col6 = 0.0;   // VOR slaved variation (+E), LOC course (true), DME bias, ...
  std::string ident;   // folded; markers carry "----" in the file and keep it
  std::string airport; // rows 4 to 9 and ILS DMEs
  std::string runway;  // rows 4 to 9 and ILS DMEs
  std::string name;    // raw bytes: "BOSTON VORTAC", "ILS-cat-I", "DME-ILS"
  std::string path;
  long line = 0;
};

struct NavData {
  int version = 0;
  std::string cycle;
  std::vector<NavRow> rows;
  // 1100 and later: every NDB, VOR and DME (not of an ILS), inside the region or not,
  // for the airway ends of earth_awy.dat.
  std::vector<NamedPoint> enroute;
};

// Appends the rows of the navaids the build uses (NDBs, VORs, localizers, outer markers,
// DMEs; not glideslopes, middle and inner markers) whose position lies in `keep` (all
// without one). False when the file cannot be opened or read, is not a nav.dat, or holds
// more than MAX_KEPT_ROWS such rows inside `keep`.
bool read_nav(const std::string& path, NavData& data, Diagnostics& diagnostics,
              const std::optional<Region>& keep = {});

}  // namespace crvdb
