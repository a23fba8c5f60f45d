// crvdb build: reads the inputs, assembles the database and writes it to --out.
#pragma once
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "airways.h"
#include "diagnostics.h"
#include "mapping.h"
#include "ourairports_reader.h"
#include "region.h"

namespace crvdb {

struct BuildOptions {
  std::string out_dir;
  // Folders laid out as FlightGear's data (Airports/, Navaids/), flat, or as X-Plane's, and
  // folders of OurAirports' files, in the order given: the first holding an input wins.
  std::vector<std::string> from_dirs;
  std::string apt_file, nav_file, fix_file, awy_file, places_file;  // single files, over --from
  std::vector<std::string> airspace_files;
  OurAirportsFiles ourairports;  // found by --from
  std::optional<Region> region;
  FixPolicy fixes = FixPolicy::ALL;
  MapContent map_content;
  std::optional<std::string> cycle;
};

// The input files that --from names, for the inputs not given as single files, in either
// name family: FlightGear's data (Airports/apt.dat, Navaids/nav.dat, fix.dat, awy.dat,
// poi.dat, gzip or plain), the same names directly in the folder, or X-Plane 11 and 12's
// (earth_nav.dat, earth_fix.dat, earth_awy.dat, and apt.dat of a scenery folder's "Earth
// nav data", in the folder itself or in an X-Plane installation). A missing input stays
// empty (that part of the database is empty) and is named in a warning (a missing places
// file only by the build, when CITY.DB has no records); so is a build without navaids or
// fixes. OurAirports' files are found in the same folders (find_ourairports_files); their
// airports stand in for apt.dat's.
void resolve_inputs(BuildOptions& options, Diagnostics& diagnostics);

// 0 when the database was written, 1 when the build failed (nothing was changed in --out).
int run_build(BuildOptions options, Diagnostics& diagnostics, std::FILE* out);

}  // namespace crvdb
