// From the parsed input files to every record of the database: selection by region,
// the mapping onto codes, sorting, linking and the limits of the formats.
#pragma once
#include <optional>
#include <vector>

#include "airac.h"
#include "airways.h"
#include "apt_reader.h"
#include "awy_reader.h"
#include "database.h"
#include "diagnostics.h"
#include "fix_reader.h"
#include "mapping.h"
#include "nav_reader.h"
#include "openair_reader.h"
#include "ourairports_reader.h"
#include "places_reader.h"
#include "region.h"

namespace crvdb {

struct SourceData {
  AptData apt;
  NavData nav;
  FixData fix;
  AwyData awy;
  std::vector<OpenAirSpace> airspaces;
  std::vector<Place> places;
  OurAirportsData ourairports;
};

struct AssembleOptions {
  std::optional<Region> region;
  FixPolicy fixes = FixPolicy::ALL;
  MapContent map_content;  // which waypoints map.db shows
  CivilDate data_date{2025, 1, 1};  // for the magnetic model
  std::string validity_text;        // 26 characters
};

// False, after errors naming each limit that was exceeded and what to narrow, when the
// data does not fit the formats; `db` is then incomplete and must not be written.
bool assemble_database(const SourceData& sources, const AssembleOptions& options, Database& db,
                       Diagnostics& diagnostics);

}  // namespace crvdb
