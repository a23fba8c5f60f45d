#include "ourairports_mapping.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "db/designator.h"
#include "db/facility_types.h"
#include "db/frequency_kinds.h"
#include "geo_math.h"
#include "mapping.h"
#include "text_fold.h"

namespace crvdb {
namespace {

// The type column, closed_airport aside (the reader leaves closed airports out). The
// airports of the first three take their type from the name and the tower.
struct AirportTypeRow {
  std::string_view type;
  std::uint8_t wp_type;  // 0: by the name and the tower
};
constexpr AirportTypeRow AIRPORT_TYPES[] = {
    {"large_airport", 0}, {"medium_airport", 0}, {"small_airport", 0},
    {"heliport", FAC_HELI}, {"seaplane_base", FAC_SEAPLANE}, {"balloonport", FAC_BALLOON},
};

// The type column of airport-frequencies.csv (folded), onto frq.db's kinds.
struct FrequencyKindRow {
  std::string_view type;
  std::int8_t kind;
};
constexpr FrequencyKindRow FREQUENCY_KINDS[] = {
    {"CTAF", FREQ_CTAF},       {"MULTICOM", FREQ_CTAF},
    {"APP", FREQ_APPROACH},    {"APPR", FREQ_APPROACH},  {"APPROACH", FREQ_APPROACH}, {"ARR", FREQ_APPROACH},
    {"DEP", FREQ_DEPARTURE},   {"DEPARTURE", FREQ_DEPARTURE},
    {"CLD", FREQ_CLEARANCE},   {"DEL", FREQ_CLEARANCE},  {"CLNC", FREQ_CLEARANCE}, {"CLR", FREQ_CLEARANCE},
    {"TWR", FREQ_TOWER},       {"TOWER", FREQ_TOWER},
    {"GND", FREQ_GROUND},      {"GROUND", FREQ_GROUND},
    {"ATIS", FREQ_ATIS},       {"AWOS", FREQ_ATIS},      {"ASOS", FREQ_ATIS},
    {"RDO", FREQ_RADIO},       {"RADIO", FREQ_RADIO},    {"FSS", FREQ_RADIO},      {"AFIS", FREQ_RADIO},
    {"RCO", FREQ_RADIO},
    {"MF", FREQ_MF},           {"M/F", FREQ_MF},
    {"ATF", FREQ_ATF},
    {"TML", FREQ_TERMINAL},    {"TRML", FREQ_TERMINAL},
    {"A/G", FREQ_AIR_GROUND},  {"AG", FREQ_AIR_GROUND},
    {"UNIC", FREQ_UNICOM},     {"UNICOM", FREQ_UNICOM},
};

struct NavaidTypeRow {
  std::string_view type;
  OurAirportsNavaidType is;
};
constexpr NavaidTypeRow NAVAID_TYPES[] = {
    {"VOR", {FAC_VOR, false, false}},
    {"VOR-DME", {FAC_VOR_DME, true, false}},
    {"VORTAC", {FAC_VORTAC, true, true}},
    {"NDB", {FAC_NDB, false, false}},
    {"NDB-DME", {FAC_NDB_DME, true, false}},
    {"DME", {0, true, false}},
    {"TACAN", {0, true, true}},
};

// "US-1234": two letters, a dash, four digits.
bool is_generated_code(std::string_view code) {
  if (code.size() != 7 || code[2] != '-') return false;
  for (std::size_t i = 0; i < 7; ++i) {
    const char c = code[i];
    const bool ok = i < 2 ? (c >= 'A' && c <= 'Z') : i == 2 || (c >= '0' && c <= '9');
    if (!ok) return false;
  }
  return true;
}

int variation_west_of(double east_deg) { return static_cast<int>(-std::lround(east_deg)); }

}  // namespace

std::optional<std::uint8_t> ourairports_airport_type(const OurAirportsAirport& airport, bool has_tower) {
  const auto row = std::find_if(std::begin(AIRPORT_TYPES), std::end(AIRPORT_TYPES),
                                [&](const AirportTypeRow& r) { return r.type == airport.type; });
  if (row == std::end(AIRPORT_TYPES)) return std::nullopt;
  if (row->wp_type != 0) return row->wp_type;
  if (const auto by_name = airport_type_by_name(fold_to_ascii_upper(airport.name))) return *by_name;
  return has_tower ? FAC_AIRPORT_18 : FAC_AIRPORT_19;
}

std::string ourairports_ident(const OurAirportsAirport& airport) {
  for (const std::string* code :
       {&airport.ident, &airport.gps_code, &airport.icao_code, &airport.local_code, &airport.iata_code}) {
    const std::string ident = ident_text(*code);
    if (!ident.empty() && ident.size() <= 5) return ident;
  }
  const std::string upper = fold_to_ascii_upper(airport.ident);
  if (is_generated_code(upper)) return upper.substr(0, 1) + upper.substr(3);
  return {};
}

std::optional<std::int8_t> ourairports_frequency_kind(const std::string& type) {
  for (const auto& row : FREQUENCY_KINDS)
    if (row.type == type) return row.kind;
  return std::nullopt;
}

std::optional<OurAirportsNavaidType> ourairports_navaid_type(const std::string& type) {
  for (const auto& row : NAVAID_TYPES)
    if (row.type == type) return row.is;
  return std::nullopt;
}

std::optional<int> ourairports_variation_west(const OurAirportsNavaid& navaid, bool vor) {
  if (vor && navaid.slaved_variation_east_deg) return variation_west_of(*navaid.slaved_variation_east_deg);
  if (navaid.magnetic_variation_east_deg) return variation_west_of(*navaid.magnetic_variation_east_deg);
  return std::nullopt;
}

std::optional<RunwayRecord> ourairports_runway_record(const OurAirportsRunway& runway, int variation_west) {
  std::optional<std::uint8_t> d[2];
  for (int e = 0; e < 2; ++e) d[e] = runway_end_designator(fold_to_ascii_upper(runway.ends[e].ident));
  const int own = own_runway_end(d);
  const OurAirportsRunwayEnd& from = runway.ends[own];
  const OurAirportsRunwayEnd& to = runway.ends[1 - own];

  // The true heading from this end: from the two positions, else the file's heading of
  // this end or the other's turned round, else the runway number less the variation.
  std::optional<double> heading;
  std::optional<double> length_ft = runway.length_ft;
  if (from.pos && to.pos) {
    const RunwayGeometry g = runway_geometry(*from.pos, *to.pos);
    if (g.length_ft > 0.0) heading = g.heading_deg;
    if (!length_ft) length_ft = g.length_ft;
  }
  if (!heading && from.heading_true_deg) heading = *from.heading_true_deg;
  if (!heading && to.heading_true_deg) heading = *to.heading_true_deg + 180.0;
  if (!d[0] && !d[1] && (to.ident.empty() || !heading)) return std::nullopt;  // a helipad, a landing area
  if (!heading) heading = designator_number(*d[own]) * 10.0 - variation_west;

  RunwayRecord r;
  r.designator = d[own] ? *d[own] : designator_from_heading(*heading, variation_west);
  r.length = static_cast<std::int16_t>(std::clamp<long>(length_ft ? std::lround(*length_ft) : 0, 0, 32767));
  r.heading = runway_heading(*heading);
  if (from.pos) {
    r.lat = to_record_lat(from.pos->lat);
    r.lon = to_record_lon(from.pos->lon);
  }
  return r;
}

}  // namespace crvdb
