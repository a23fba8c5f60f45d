#include "assemble.h"

#include <algorithm>
#include <cstring>

#include "airspace.h"
#include "alert_file.h"
#include "airway_references.h"
#include "db/facility_types.h"
#include "db/fields.h"
#include "facilities.h"
#include "limit_advice.h"
#include "map_index.h"
#include "mapping.h"
#include "ourairports_facilities.h"

namespace crvdb {
namespace {

bool ident_less(const Draft& a, const Draft& b) {
  // Byte by byte as unsigned characters over the padded ident: the order the readers'
  // search expects. Same idents: a fixed order by type and position, for repeatable builds.
  char pa[5];
  char pb[5];
  set_padded(pa, a.ident);
  set_padded(pb, b.ident);
  const int c = std::memcmp(pa, pb, 5);
  if (c != 0) return c < 0;
  if (a.type != b.type) return a.type < b.type;
  if (a.pos.lat != b.pos.lat) return a.pos.lat < b.pos.lat;
  return a.pos.lon < b.pos.lon;
}

std::int16_t clamp16(int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }

template <class Record>
bool attach(std::vector<Record>& file, const std::vector<Record>& records, std::uint16_t& first,
            std::uint8_t& count, const std::string& ident, const char* what, Diagnostics& diagnostics) {
  std::size_t n = records.size();
  if (n > 255) {
    diagnostics.note(ident + ": " + std::to_string(n) + " " + what + " records, the first 255 kept");
    n = 255;
  }
  if (n == 0) return true;
  if (file.size() + n > RECORD_LIMIT) return false;
  first = static_cast<std::uint16_t>(file.size() + 1);
  count = static_cast<std::uint8_t>(n);
  file.insert(file.end(), records.begin(), records.begin() + static_cast<std::ptrdiff_t>(n));
  return true;
}

NameRecord name_record(const std::string& text, std::size_t wp_index) {
  NameRecord r;
  // Readers use the first 29 characters; the 30th stays blank.
  set_padded(r.text, std::string_view(text).substr(0, std::min<std::size_t>(text.size(), 29)));
  r.wp_rec = static_cast<std::uint16_t>(wp_index + 1);
  return r;
}

void sort_names(std::vector<NameRecord>& names) {
  std::stable_sort(names.begin(), names.end(), [](const NameRecord& a, const NameRecord& b) {
    const int c = std::memcmp(a.text, b.text, NameRecord::TEXT_SIZE);
    return c != 0 ? c < 0 : a.wp_rec < b.wp_rec;
  });
}

std::string too_many(const std::string& file, std::size_t count, const std::string& narrow) {
  return file + " would hold " + std::to_string(count) + " records, more than its limit of " +
         std::to_string(RECORD_LIMIT) + ": " + narrow;
}

}  // namespace

bool assemble_database(const SourceData& sources, const AssembleOptions& options, Database& db,
                       Diagnostics& diagnostics) {
  db = {};
  db.validity_text = options.validity_text;
  const FacilityContext context{options.region, options.data_date};

  std::vector<Draft> drafts;
  add_airports(sources.apt, sources.nav, context, drafts, diagnostics);
  add_navaids(sources.nav, context, drafts, diagnostics);
  add_ourairports_facilities(sources.ourairports, sources.nav, context, drafts, diagnostics);
  const std::size_t facilities = drafts.size();
  assign_cities(sources.places, drafts);

  // earth_awy.dat's segments, once their ends are found, are mapped as awy.dat's.
  const AwyData* awy = &sources.awy;
  AwyData with_references;
  if (!sources.awy.references.empty()) {
    with_references.segments = sources.awy.segments;
    resolve_airway_references(sources.awy, sources.fix, sources.nav, options.region, with_references.segments,
                              diagnostics);
    awy = &with_references;
  }
  AirwayNetwork network = collect_airways(*awy, options.region);
  if (network.names_too_long > 0)
    diagnostics.note(std::to_string(network.names_too_long) +
                     (network.names_too_long == 1 ? " airway segment" : " airway segments") +
                     " left out: their airway names are longer than 5 characters");
  if (network.meas_above_limit > 0)
    diagnostics.note(std::to_string(network.meas_above_limit) +
                     (network.meas_above_limit == 1 ? " airway segment has" : " airway segments have") +
                     " an MEA above " + std::to_string(AIRWAY_MEA_LIMIT_FT) + " ft (up to " +
                     std::to_string(network.highest_mea_ft) + " ft), stored as " +
                     std::to_string(AIRWAY_MEA_LIMIT_FT) + " ft, the most AWY.DB holds");
  mark_navaid_points(network, drafts);
  add_fixes(sources.fix, network, options.fixes, options.region, options.data_date, drafts);
  db.airways = airway_points(network);

  if (drafts.size() > RECORD_LIMIT || db.airways.size() > RECORD_LIMIT) {
    LimitCounts counts{drafts.size(), db.airways.size(), std::nullopt, std::nullopt};
    if (drafts.size() > RECORD_LIMIT && options.fixes != FixPolicy::NONE) {
      // What the other fix choices would leave, so the message says whether they help.
      if (options.fixes == FixPolicy::ALL) {
        std::vector<Draft> fewer(drafts.begin(), drafts.begin() + static_cast<std::ptrdiff_t>(facilities));
        AirwayNetwork copy = network;
        for (auto& n : copy.nodes) n.fix = false;
        add_fixes(sources.fix, copy, FixPolicy::AIRWAY, options.region, options.data_date, fewer);
        counts.waypoints_with_airway_fixes = fewer.size();
      }
      counts.waypoints_without_fixes = facilities;
    }
    diagnostics.error(limit_advice(counts, drafts, *awy, options.region));
    return false;
  }

  std::sort(drafts.begin(), drafts.end(), ident_less);
  std::vector<Waypoint> map_waypoints;  // the waypoints that are also map features
  bool fits = true;
  for (std::size_t i = 0; i < drafts.size(); ++i) {
    const Draft& d = drafts[i];
    Waypoint wp;
    wp.type = d.type;
    set_padded(wp.ident, d.ident);
    wp.lat = to_record_lat(d.pos.lat);
    wp.lon = to_record_lon(d.pos.lon);
    wp.mag_var = static_cast<std::int8_t>(std::clamp(d.mag_var_west, -127, 127));
    wp.elevation = clamp16(d.elevation_ft);
    fits = fits && attach(db.runways, d.runways, wp.first_runway, wp.runway_count, d.ident, "runway", diagnostics);
    fits = fits && attach(db.ils, d.ils, wp.first_ils, wp.ils_count, d.ident, "approach", diagnostics);
    fits = fits && attach(db.freqs, d.freqs, wp.first_freq, wp.freq_count, d.ident, "frequency", diagnostics);
    if (!d.name.empty()) db.names.push_back(name_record(d.name, i));
    if (!d.city.empty()) db.cities.push_back(name_record(d.city, i));
    db.waypoints.push_back(wp);
    if (on_map(d.type, d.en_route, options.map_content)) map_waypoints.push_back(wp);
  }
  if (!fits) {
    diagnostics.error("rwy.db, ils.db or frq.db would hold more than 65535 records: narrow --region");
    return false;
  }
  if (db.names.size() > RECORD_LIMIT || db.cities.size() > RECORD_LIMIT) {
    diagnostics.error(too_many(db.names.size() > RECORD_LIMIT ? "NAME.DB" : "CITY.DB",
                               std::max(db.names.size(), db.cities.size()), "narrow --region"));
    return false;
  }
  sort_names(db.names);
  sort_names(db.cities);
  // Point the waypoints at their name and city records, now that those are sorted.
  for (std::size_t i = 0; i < db.names.size(); ++i)
    db.waypoints[db.names[i].wp_rec - 1].name_rec = static_cast<std::uint16_t>(i + 1);
  for (std::size_t i = 0; i < db.cities.size(); ++i)
    db.waypoints[db.cities[i].wp_rec - 1].city_rec = static_cast<std::uint16_t>(i + 1);

  AirspaceBuild airspace;
  const long errors_before = diagnostics.error_count();
  build_airspace(sources.airspaces, options.region, airspace, diagnostics);
  if (diagnostics.error_count() != errors_before) return false;
  db.sua = airspace.headers;
  db.elements = airspace.elements;
  db.alerts = alert_records(sources.airspaces, options.region);

  return build_map_index(map_waypoints, airspace, db.map, db.geo, diagnostics);
}

}  // namespace crvdb
