// OurAirports' CSV files (airports.csv, runways.csv, airport-frequencies.csv,
// navaids.csv; columns by the names of its published data dictionary): the airports of
// the region with their runways and frequencies, and the navaids near it, as rows. How
// they become records is the mapping's (ourairports_mapping.h).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "airac.h"
#include "diagnostics.h"
#include "lat_lon.h"
#include "region.h"

namespace crvdb {

// The files of one download, as --from found them; empty when not found.
struct OurAirportsFiles {
  std::string airports, runways, frequencies, navaids;
};

// Looks for the files in each folder (plain or gzip), the first folder holding one
// winning, and warns of the files missing beside an airports.csv. countries.csv and
// regions.csv, which name countries and regions that no database file holds, are not read.
void find_ourairports_files(const std::vector<std::string>& folders, OurAirportsFiles& files,
                            Diagnostics& diagnostics);

struct OurAirportsRunwayEnd {
  std::string ident;  // as published: "09", "27R", "H1", "N"
  std::optional<LatLon> pos;
  std::optional<double> heading_true_deg;
};

struct OurAirportsRunway {
  std::optional<double> length_ft;
  OurAirportsRunwayEnd ends[2];  // the low end (le_), then the high end (he_)
};

struct OurAirportsFrequency {
  std::string type;  // folded: "TWR", "UNIC", "CNTR"
  long freq_khz = 0;
};

struct OurAirportsAirport {
  std::string type;  // the type column: "small_airport", "heliport" ...
  // The codes the ident is chosen from, as published.
  std::string ident, gps_code, icao_code, local_code, iata_code;
  std::string name, municipality;  // raw bytes
  LatLon pos;
  int elevation_ft = 0;
  std::vector<OurAirportsRunway> runways;  // open runways only
  std::vector<OurAirportsFrequency> freqs;
  std::string path;
  long line = 0;
};

struct OurAirportsNavaid {
  std::string type;  // folded: "VOR-DME", "NDB", "TACAN" ...
  std::string ident;
  std::string name;  // raw bytes
  LatLon pos;
  int elevation_ft = 0;
  long freq_khz = 0;  // 0: none given
  std::optional<double> slaved_variation_east_deg, magnetic_variation_east_deg;
  std::string path;
  long line = 0;
};

// The date of the files: their newest row's last_updated when they have that column,
// else their newest modification time (UTC).
struct OurAirportsDate {
  std::optional<CivilDate> newest_row;
  std::optional<CivilDate> newest_file;
};

struct OurAirportsData {
  // Written by read_ourairports_airports.
  std::vector<OurAirportsAirport> airports;
  long closed_airports = 0, closed_runways = 0;
  OurAirportsDate airports_date;
  // Written by read_ourairports_navaids.
  std::vector<OurAirportsNavaid> navaids;
  OurAirportsDate navaids_date;

  // The AIRAC cycle ("2026.13") containing the files' date, or empty without files.
  std::string cycle() const;
};

// airports.csv (the airports whose reference point lies in `keep`; closed ones left out),
// then runways.csv and airport-frequencies.csv for those airports (closed runways left
// out). False when a file cannot be read or is not the expected CSV.
bool read_ourairports_airports(const OurAirportsFiles& files, OurAirportsData& data, Diagnostics& diagnostics,
                               const std::optional<Region>& keep = {});
// navaids.csv: the navaids in `keep`.
bool read_ourairports_navaids(const std::string& path, OurAirportsData& data, Diagnostics& diagnostics,
                              const std::optional<Region>& keep = {});

}  // namespace crvdb
