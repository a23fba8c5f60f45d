#include "ourairports_facilities.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "db/facility_types.h"
#include "db/frequency_kinds.h"
#include "geo_math.h"
#include "magvar.h"
#include "mapping.h"
#include "ourairports_mapping.h"
#include "text_fold.h"

namespace crvdb {
namespace {

bool is_navaid_type(std::uint8_t type) { return is_ndb_type(type) || is_vor_type(type); }

// "3 frequencies ... : CNTR 2, MISC 1", the most frequent first.
std::string counted_names(const std::map<std::string, long>& counts) {
  std::vector<std::pair<std::string, long>> sorted(counts.begin(), counts.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string text;
  constexpr std::size_t NAMED = 20;
  for (std::size_t i = 0; i < sorted.size() && i < NAMED; ++i)
    text += (i == 0 ? "" : ", ") + sorted[i].first + " " + std::to_string(sorted[i].second);
  if (sorted.size() > NAMED) text += " and " + std::to_string(sorted.size() - NAMED) + " more";
  return text;
}

long total(const std::map<std::string, long>& counts) {
  long n = 0;
  for (const auto& [name, count] : counts) n += count;
  return n;
}

std::string plural(long n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

struct AirportNotes {
  std::map<std::string, long> unknown_kinds;
  long without_ident = 0;
  std::string first_without_ident;
};

std::optional<Draft> airport_draft(const OurAirportsAirport& a, const FacilityContext& context, AirportNotes& notes,
                                   Diagnostics& diagnostics) {
  Draft d;
  d.ident = ourairports_ident(a);
  if (d.ident.empty()) {
    if (notes.without_ident++ == 0) notes.first_without_ident = a.ident;
    return std::nullopt;
  }
  std::vector<std::pair<std::int8_t, long>> kind_khz;
  bool tower = false;
  for (const auto& f : a.freqs) {
    const auto kind = ourairports_frequency_kind(f.type);
    if (!kind) {
      ++notes.unknown_kinds[f.type.empty() ? std::string("(no type)") : f.type];
      continue;
    }
    tower = tower || *kind == FREQ_TOWER;
    kind_khz.emplace_back(*kind, f.freq_khz);
  }
  const auto type = ourairports_airport_type(a, tower);
  if (!type) {
    diagnostics.malformed(a.path, a.line, "airport type \"" + a.type + "\" is not an OurAirports airport type");
    return std::nullopt;
  }
  d.type = *type;
  d.pos = a.pos;
  d.elevation_ft = a.elevation_ft;
  d.mag_var_west = variation_west(a.pos, context.data_date);
  d.name = name_text(a.name);
  d.city = name_text(a.municipality);
  for (const auto& runway : a.runways)
    if (const auto r = ourairports_runway_record(runway, d.mag_var_west)) d.runways.push_back(*r);
  sort_runways_longest_first(d);
  set_frequencies(std::move(kind_khz), d);
  return d;
}

// apt.dat's airports that an OurAirports airport replaces leave the drafts; returns how many.
long drop_replaced_airports(const std::vector<Draft>& airports, std::vector<Draft>& drafts) {
  std::unordered_map<std::string, std::vector<LatLon>> by_ident;
  for (const Draft& a : airports) by_ident[a.ident].push_back(a.pos);
  const auto replaced = [&](const Draft& d) {
    if (is_navaid_type(d.type) || is_intersection_type(d.type)) return false;
    const auto it = by_ident.find(d.ident);
    if (it == by_ident.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const LatLon& p) { return sphere_dist_nm(p, d.pos) <= SAME_AIRPORT_NM; });
  };
  const auto end = std::remove_if(drafts.begin(), drafts.end(), replaced);
  const long n = drafts.end() - end;
  drafts.erase(end, drafts.end());
  return n;
}

void add_navaid_drafts(const OurAirportsData& data, const FacilityContext& context, std::vector<Draft>& drafts,
                       Diagnostics& diagnostics) {
  // nav.dat's navaids, which win; and the DMEs and TACANs of navaids.csv, which only pair.
  std::unordered_multimap<std::string, const Draft*> from_nav;
  for (const Draft& d : drafts)
    if (is_navaid_type(d.type)) from_nav.emplace(d.ident, &d);
  std::unordered_multimap<std::string, const OurAirportsNavaid*> pairing;
  for (const auto& n : data.navaids)
    if (const auto t = ourairports_navaid_type(n.type); t && t->type == 0) pairing.emplace(n.ident, &n);

  std::vector<Draft> added;
  std::map<std::string, long> unknown_types;
  long given_by_nav = 0;
  for (const auto& n : data.navaids) {
    if (context.region && !context.region->contains(n.pos)) continue;
    const auto t = ourairports_navaid_type(n.type);
    if (!t) {
      ++unknown_types[n.type];
      continue;
    }
    if (t->type == 0) continue;
    const bool vor = is_vor_type(t->type);
    bool by_nav = false;
    for (auto [it, end] = from_nav.equal_range(n.ident); it != end; ++it)
      if (is_vor_type(it->second->type) == vor && sphere_dist_nm(it->second->pos, n.pos) <= DME_PAIR_NM) by_nav = true;
    if (by_nav) {
      ++given_by_nav;
      continue;
    }
    bool has_dme = t->dme;
    bool has_tacan = t->tacan;
    for (auto [it, end] = pairing.equal_range(n.ident); it != end; ++it)
      if (sphere_dist_nm(it->second->pos, n.pos) <= DME_PAIR_NM) {
        has_dme = true;
        has_tacan = has_tacan || (vor && ourairports_navaid_type(it->second->type)->tacan);
      }
    Draft d;
    d.ident = n.ident;
    d.pos = n.pos;
    d.elevation_ft = n.elevation_ft;
    d.name = navaid_name(n.name);
    d.type = vor ? vor_type(n.name, has_dme, has_tacan) : ndb_type(n.name, false, has_dme);
    const auto published = ourairports_variation_west(n, vor);
    d.mag_var_west = published ? *published : variation_west(n.pos, context.data_date);
    if (n.freq_khz > 0)
      d.freqs.push_back({NAVAID_FREQUENCY_KIND, mhz(n.freq_khz)});
    added.push_back(std::move(d));
  }
  for (auto& d : added) drafts.push_back(std::move(d));
  if (given_by_nav > 0)
    diagnostics.note(plural(given_by_nav, "navaid", "navaids") + " of navaids.csv left out: nav.dat gives " +
                     (given_by_nav == 1 ? "it" : "them"));
  if (!unknown_types.empty())
    diagnostics.note(plural(total(unknown_types), "navaid", "navaids") +
                     " of navaids.csv left out, of types that are no waypoint: " + counted_names(unknown_types));
}

}  // namespace

void add_ourairports_facilities(const OurAirportsData& data, const NavData& nav, const FacilityContext& context,
                                std::vector<Draft>& drafts, Diagnostics& diagnostics) {
  AirportNotes notes;
  std::vector<Draft> airports;
  for (const auto& a : data.airports) {
    if (context.region && !context.region->contains(a.pos)) continue;
    if (auto d = airport_draft(a, context, notes, diagnostics)) airports.push_back(std::move(*d));
  }
  const long replaced = drop_replaced_airports(airports, drafts);
  const std::size_t first = drafts.size();
  for (auto& a : airports) drafts.push_back(std::move(a));
  add_approaches(nav, drafts, first, diagnostics);
  add_navaid_drafts(data, context, drafts, diagnostics);

  if (data.closed_airports > 0)
    diagnostics.note(plural(data.closed_airports, "closed airport", "closed airports") + " of airports.csv left out");
  if (data.closed_runways > 0)
    diagnostics.note(plural(data.closed_runways, "closed runway", "closed runways") + " of runways.csv left out");
  if (notes.without_ident > 0)
    diagnostics.note(plural(notes.without_ident, "airport", "airports") +
                     " of airports.csv left out: no code of theirs fits the 5 letters and digits of an ident (" +
                     notes.first_without_ident + (notes.without_ident > 1 ? " and others)" : ")"));
  if (!notes.unknown_kinds.empty())
    diagnostics.note(plural(total(notes.unknown_kinds), "frequency", "frequencies") +
                     " of airport-frequencies.csv left out, of kinds frq.db has none for: " +
                     counted_names(notes.unknown_kinds));
  if (replaced > 0)
    diagnostics.note(plural(replaced, "airport", "airports") + " of apt.dat left out: airports.csv gives " +
                     (replaced == 1 ? "it" : "them"));
}

}  // namespace crvdb
