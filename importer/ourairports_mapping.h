// How OurAirports' rows become database codes, in one place; the importer README's
// "OurAirports" section describes the same rules.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "db/records.h"
#include "ourairports_reader.h"

namespace crvdb {

// The wp.db type of an airport: by its type column (heliport, seaplane base, balloon
// port), then by its name (as apt.dat's: glider, ultralight, military), then towered (a
// tower frequency) or not. Nothing when the type column holds no type this table knows.
std::optional<std::uint8_t> ourairports_airport_type(const OurAirportsAirport& airport, bool has_tower);

// The airport's five-character ident: the first of ident, gps_code, icao_code,
// local_code and iata_code that is 1 to 5 letters and digits; else, for a generated
// code ("US-1234"), the country's first letter and the number ("U1234"). Empty when
// none fits.
std::string ourairports_ident(const OurAirportsAirport& airport);

// The frq.db kind of a frequency's type column ("TWR", "UNIC"); nothing for a type
// frq.db has no kind for (left out and named in the summary).
std::optional<std::int8_t> ourairports_frequency_kind(const std::string& type);

// What a navaids.csv type is to the build.
struct OurAirportsNavaidType {
  std::uint8_t type = 0;  // wp.db type; 0 for DMEs and TACANs, which only pair
  bool dme = false;       // gives a DME (with its VOR or NDB: VOR/DME, NDB/DME)
  bool tacan = false;     // a TACAN (with a VOR: VORTAC)
};
// Nothing for a type this table does not know (left out and named in the summary).
std::optional<OurAirportsNavaidType> ourairports_navaid_type(const std::string& type);

// The navaid's variation, whole degrees west positive, when the file gives it: a VOR's
// slaved variation (the one its radials are aligned to), else the magnetic variation at
// the navaid.
std::optional<int> ourairports_variation_west(const OurAirportsNavaid& navaid, bool vor);

// One rwy.db record of an open runway, from its lower-numbered end; nothing for a
// helipad or landing area (no end with a runway number, and no second end with a known
// heading).
std::optional<RunwayRecord> ourairports_runway_record(const OurAirportsRunway& runway, int variation_west);

// Two airports of the same ident this near are one airport given by two inputs.
constexpr double SAME_AIRPORT_NM = 10.0;

}  // namespace crvdb
