#include "facilities.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "db/designator.h"
#include "db/facility_types.h"
#include "db/fields.h"
#include "geo_math.h"
#include "magvar.h"
#include "mapping.h"
#include "spatial_index.h"
#include "text_fold.h"
#include "tokens.h"

namespace crvdb {
namespace {

std::int16_t clamp16(long v) {
  return static_cast<std::int16_t>(std::clamp<long>(v, -32768, 32767));
}

std::string last_word(const std::string& text) {
  const auto words = split_tokens(text);
  return words.empty() ? std::string() : fold_to_ascii_upper(words.back());
}

// One runway record, described from its lower-numbered end (the end pilots name first,
// "09/27"), with the true heading and length from the two threshold positions.
RunwayRecord runway_record(const AptRunway& runway, int variation_west) {
  const std::optional<std::uint8_t> d[2] = {runway_end_designator(runway.ends[0].name),
                                            runway_end_designator(runway.ends[1].name)};
  const int own = own_runway_end(d);
  const AptRunwayEnd& from = runway.ends[own];
  const AptRunwayEnd& to = runway.ends[1 - own];
  const RunwayGeometry g = runway_geometry(from.pos, to.pos);
  RunwayRecord r;
  r.designator = d[own] ? *d[own] : designator_from_heading(g.heading_deg, variation_west);
  r.length = clamp16(std::lround(g.length_ft));
  r.heading = runway_heading(g.heading_deg);
  r.lat = to_record_lat(from.pos.lat);
  r.lon = to_record_lon(from.pos.lon);
  return r;
}

struct NavIndex {
  std::unordered_map<std::string, std::vector<const NavRow*>> localizers_by_airport;
  std::unordered_map<std::string, std::vector<const NavRow*>> outer_markers_by_runway;
  std::unordered_map<std::string, std::vector<const NavRow*>> dmes_by_ident;  // not ILS DMEs
  std::vector<const NavRow*> ndbs;
  SpatialIndex ndb_positions;
  std::vector<const NavRow*> outer_markers;
  SpatialIndex outer_marker_positions;

  explicit NavIndex(const NavData& nav) {
    for (const auto& row : nav.rows) {
      switch (row.code) {
        case NAV_LOC_ILS:
        case NAV_LOC_ONLY: localizers_by_airport[row.airport].push_back(&row); break;
        case NAV_OUTER_MARKER:
          outer_markers_by_runway[row.airport + " " + row.runway].push_back(&row);
          outer_marker_positions.add(row.pos, outer_markers.size());
          outer_markers.push_back(&row);
          break;
        case NAV_NDB:
          ndb_positions.add(row.pos, ndbs.size());
          ndbs.push_back(&row);
          break;
        case NAV_DME_PAIRED:
        case NAV_DME_STANDALONE:
          if (row.airport.empty()) dmes_by_ident[row.ident].push_back(&row);
          break;
        default: break;
      }
    }
  }

  const NavRow* ndb_at(const LatLon& pos) const {
    const NavRow* best = nullptr;
    double best_nm = OUTER_MARKER_PAIR_NM;
    ndb_positions.near(pos, OUTER_MARKER_PAIR_NM, [&](std::size_t i, double d) {
      if (d <= best_nm) {
        best = ndbs[i];
        best_nm = d;
      }
    });
    return best;
  }

  bool outer_marker_at(const LatLon& pos) const {
    bool found = false;
    outer_marker_positions.near(pos, OUTER_MARKER_PAIR_NM, [&](std::size_t, double) { found = true; });
    return found;
  }
};

// The approach fix of a localizer: the outer marker of its airport and runway (the one
// nearest the localizer), named after the NDB standing at it (a locator outer marker, its
// frequency in kHz as the fix's number) or "OM".
void set_approach_fix(IlsRecord& r, const NavRow& loc, const NavIndex& index) {
  const auto it = index.outer_markers_by_runway.find(loc.airport + " " + loc.runway);
  if (it == index.outer_markers_by_runway.end()) return;
  const NavRow* om = nullptr;
  double best = INFINITY;
  for (const NavRow* m : it->second) {
    const double d = sphere_dist_nm(loc.pos, m->pos);
    if (d < best) {
      best = d;
      om = m;
    }
  }
  if (!om || to_record_lat(om->pos.lat) == 0) return;
  r.fix_lat = to_record_lat(om->pos.lat);
  r.fix_lon = to_record_lon(om->pos.lon);
  if (const NavRow* ndb = index.ndb_at(om->pos)) {
    set_padded(r.fix_ident, ndb->ident);
    r.fix_value = clamp16(ndb->freq);
  } else {
    set_padded(r.fix_ident, OUTER_MARKER_IDENT);
  }
}

// The approaches of the airport `ident`: one per localizer row naming it, in runway order.
std::vector<IlsRecord> approaches_of(const std::string& ident, const NavIndex& index, Diagnostics& diagnostics) {
  std::vector<IlsRecord> ils;
  const auto it = index.localizers_by_airport.find(ident);
  if (it == index.localizers_by_airport.end()) return ils;
  for (const NavRow* loc : it->second) {
    const auto designator = runway_end_designator(fold_to_ascii_upper(loc->runway));
    if (!designator) {
      diagnostics.malformed(loc->path, loc->line, "localizer runway \"" + loc->runway + "\" is not a runway name");
      continue;
    }
    IlsRecord r;
    r.designator = *designator;
    r.kind = ils_kind(*loc);
    r.course = static_cast<float>(std::fmod(std::fmod(loc->col6, 360.0) + 360.0, 360.0));
    r.freq = static_cast<float>(static_cast<double>(loc->freq) / 100.0);
    r.lat = to_record_lat(loc->pos.lat);
    r.lon = to_record_lon(loc->pos.lon);
    set_approach_fix(r, *loc, index);
    ils.push_back(r);
  }
  std::stable_sort(ils.begin(), ils.end(), [](const IlsRecord& a, const IlsRecord& b) {
    return runway_name(a.designator) < runway_name(b.designator);
  });
  return ils;
}

}  // namespace

float mhz(long khz) { return static_cast<float>(static_cast<double>(khz) / 1000.0); }

void set_frequencies(std::vector<std::pair<std::int8_t, long>> kind_khz, Draft& d) {
  std::sort(kind_khz.begin(), kind_khz.end());
  kind_khz.erase(std::unique(kind_khz.begin(), kind_khz.end()), kind_khz.end());
  for (const auto& [kind, khz] : kind_khz) d.freqs.push_back({kind, mhz(khz)});
}

void sort_runways_longest_first(Draft& d) {
  std::stable_sort(d.runways.begin(), d.runways.end(),
                   [](const RunwayRecord& a, const RunwayRecord& b) { return a.length > b.length; });
}

void add_airports(const AptData& apt, const NavData& nav, const FacilityContext& context,
                  std::vector<Draft>& drafts, Diagnostics& diagnostics) {
  const NavIndex index(nav);
  for (const auto& airport : apt.airports) {
    const auto pos = airport_position(airport);  // read_apt keeps only airports with one
    if (!pos || (context.region && !context.region->contains(*pos))) continue;
    Draft d;
    d.type = airport_type(airport);
    d.ident = airport.ident;
    d.pos = *pos;
    d.elevation_ft = airport.elevation_ft;
    d.mag_var_west = variation_west(*pos, context.data_date);
    d.name = airport_name(airport);
    d.city = name_text(airport.city);

    for (const auto& runway : airport.runways) d.runways.push_back(runway_record(runway, d.mag_var_west));
    sort_runways_longest_first(d);

    std::vector<std::pair<std::int8_t, long>> kind_khz;
    for (const auto& f : airport.freqs) kind_khz.emplace_back(frequency_kind(f), f.freq_khz);
    set_frequencies(std::move(kind_khz), d);

    d.ils = approaches_of(airport.ident, index, diagnostics);
    drafts.push_back(std::move(d));
  }
}

void add_approaches(const NavData& nav, std::vector<Draft>& drafts, std::size_t first, Diagnostics& diagnostics) {
  const NavIndex index(nav);
  for (std::size_t i = first; i < drafts.size(); ++i) drafts[i].ils = approaches_of(drafts[i].ident, index, diagnostics);
}

void add_navaids(const NavData& nav, const FacilityContext& context, std::vector<Draft>& drafts,
                 Diagnostics& /*diagnostics*/) {
  const NavIndex index(nav);
  for (const auto& row : nav.rows) {
    if (row.code != NAV_VOR && row.code != NAV_NDB) continue;
    if (context.region && !context.region->contains(row.pos)) continue;
    bool has_dme = false;
    bool has_tacan = false;
    if (const auto it = index.dmes_by_ident.find(row.ident); it != index.dmes_by_ident.end()) {
      for (const NavRow* dme : it->second) {
        if (sphere_dist_nm(row.pos, dme->pos) > DME_PAIR_NM) continue;
        has_dme = true;
        const std::string word = last_word(dme->name);
        if (word == "TACAN" || word == "VORTAC") has_tacan = true;
      }
    }
    Draft d;
    d.ident = row.ident;
    d.pos = row.pos;
    d.elevation_ft = row.elevation_ft;
    d.name = navaid_name(row.name);
    if (row.code == NAV_VOR) {
      d.type = vor_type(row.name, has_dme, has_tacan);
      if (!published_variation_west(row, d.mag_var_west))
        d.mag_var_west = variation_west(row.pos, context.data_date);
      d.freqs.push_back({NAVAID_FREQUENCY_KIND, static_cast<float>(static_cast<double>(row.freq) / 100.0)});
    } else {
      d.type = ndb_type(row.name, index.outer_marker_at(row.pos), has_dme);
      d.mag_var_west = variation_west(row.pos, context.data_date);
      d.freqs.push_back({NAVAID_FREQUENCY_KIND, mhz(row.freq)});
    }
    drafts.push_back(std::move(d));
  }
}

void assign_cities(const std::vector<Place>& places, std::vector<Draft>& drafts) {
  SpatialIndex index;
  for (std::size_t i = 0; i < places.size(); ++i) index.add(places[i].pos, i);
  for (auto& d : drafts) {
    if (!d.city.empty() || is_intersection_type(d.type)) continue;
    const Place* city = nullptr;
    const Place* any = nullptr;
    double city_nm = INFINITY;
    double any_nm = INFINITY;
    index.near(d.pos, PLACE_MAX_NM, [&](std::size_t i, double nm) {
      const Place& p = places[i];
      if (p.type == PLACE_CITY && nm <= CITY_PREFERRED_NM && nm < city_nm) {
        city = &p;
        city_nm = nm;
      }
      if (nm < any_nm) {
        any = &p;
        any_nm = nm;
      }
    });
    const Place* chosen = city ? city : any;
    if (chosen) d.city = chosen->name;
  }
}

}  // namespace crvdb
