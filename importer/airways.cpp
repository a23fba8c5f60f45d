#include "airways.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "db/facility_types.h"
#include "db/fields.h"
#include "geo_math.h"
#include "magvar.h"
#include "mapping.h"

namespace crvdb {
namespace {

std::string node_key(const std::string& ident, const LatLon& p) {
  char text[64];
  std::snprintf(text, sizeof text, "|%ld|%ld", std::lround(p.lat * 1e4), std::lround(p.lon * 1e4));
  return ident + text;
}

std::string padded_name(const std::string& name) {
  std::string padded = name;
  padded.resize(5, ' ');
  return padded;
}

std::unordered_map<std::string, std::vector<std::size_t>> nodes_by_ident(const AirwayNetwork& n) {
  std::unordered_map<std::string, std::vector<std::size_t>> by_ident;
  for (std::size_t i = 0; i < n.nodes.size(); ++i) by_ident[n.nodes[i].ident].push_back(i);
  return by_ident;
}

Draft intersection_draft(const std::string& ident, const LatLon& pos, const FixUse& use, bool en_route,
                         const CivilDate& date) {
  Draft d;
  d.type = intersection_type(use);
  d.en_route = en_route;
  d.ident = ident;
  d.pos = pos;
  d.mag_var_west = variation_west(pos, date);
  return d;
}

}  // namespace

AirwayNetwork collect_airways(const AwyData& awy, const std::optional<Region>& region) {
  AirwayNetwork network;
  std::unordered_map<std::string, std::size_t> index;
  auto node = [&](const std::string& ident, const LatLon& pos, int level) {
    const std::string key = node_key(ident, pos);
    auto [it, added] = index.try_emplace(key, network.nodes.size());
    if (added) {
      AirwayNode n;
      n.ident = ident;
      n.pos = pos;
      n.in_region = !region || region->contains(pos);
      network.nodes.push_back(n);
    }
    AirwayNode& n = network.nodes[it->second];
    (level == 2 ? n.high : n.low) = true;
    return it->second;
  };
  // Per name: the edge between two nodes, once, with its lowest base.
  std::map<std::string, std::map<std::pair<std::size_t, std::size_t>, std::size_t>> seen;
  for (const auto& s : awy.segments) {
    if (region && !region->contains(s.pos1) && !region->contains(s.pos2)) continue;
    const std::size_t a = node(s.ident1, s.pos1, s.level);
    const std::size_t b = node(s.ident2, s.pos2, s.level);
    if (a == b) continue;
    for (const auto& name : s.names) {
      if (name.size() > 5) {
        ++network.names_too_long;
        continue;
      }
      const std::string key = padded_name(name);
      auto& edges = network.edges_by_name[key];
      const auto pair = std::minmax(a, b);
      auto [it, added] = seen[key].try_emplace(pair, edges.size());
      const int mea = s.base_100ft * 100;
      if (added)
        edges.push_back({a, b, mea});
      else
        edges[it->second].mea_ft = std::min(edges[it->second].mea_ft, mea);
    }
  }
  for (const auto& [name, edges] : network.edges_by_name)
    for (const AirwayEdge& e : edges)
      if (e.mea_ft > AIRWAY_MEA_LIMIT_FT) {
        ++network.meas_above_limit;
        network.highest_mea_ft = std::max(network.highest_mea_ft, e.mea_ft);
      }
  return network;
}

void mark_navaid_points(AirwayNetwork& network, const std::vector<Draft>& drafts) {
  const auto by_ident = nodes_by_ident(network);
  for (const auto& d : drafts) {
    if (!is_vor_type(d.type) && !is_ndb_type(d.type)) continue;
    const auto it = by_ident.find(d.ident);
    if (it == by_ident.end()) continue;
    for (const std::size_t i : it->second)
      if (sphere_dist_nm(network.nodes[i].pos, d.pos) <= AIRWAY_NAVAID_MATCH_NM) network.nodes[i].navaid = true;
  }
}

void add_fixes(const FixData& fixes, AirwayNetwork& network, FixPolicy policy,
               const std::optional<Region>& region, const CivilDate& date, std::vector<Draft>& drafts) {
  const auto by_ident = nodes_by_ident(network);
  std::unordered_map<std::string, bool> added;  // exact duplicates of one fix are kept once
  for (const auto& f : fixes.rows) {
    if (region && !region->contains(f.pos)) continue;
    FixUse use;
    use.grid_point = is_grid_ident(f.ident);
    bool on_airway = false;
    if (const auto it = by_ident.find(f.ident); it != by_ident.end()) {
      for (const std::size_t i : it->second) {
        AirwayNode& n = network.nodes[i];
        if (std::fabs(n.pos.lat - f.pos.lat) > AIRWAY_FIX_MATCH_DEG ||
            std::fabs(n.pos.lon - f.pos.lon) > AIRWAY_FIX_MATCH_DEG)
          continue;
        n.fix = true;
        on_airway = true;
        use.on_low_airway = use.on_low_airway || n.low;
        use.on_high_airway = use.on_high_airway || n.high;
      }
    }
    if (policy == FixPolicy::NONE || (policy == FixPolicy::AIRWAY && !on_airway)) continue;
    if (!added.try_emplace(node_key(f.ident, f.pos), true).second) continue;
    drafts.push_back(intersection_draft(f.ident, f.pos, use, on_airway || f.marked_enroute, date));
  }
  if (policy == FixPolicy::NONE) return;
  for (const auto& n : network.nodes) {
    if (n.fix || n.navaid || !n.in_region) continue;
    FixUse use;
    use.grid_point = is_grid_ident(n.ident);
    use.airway_only = true;
    drafts.push_back(intersection_draft(n.ident, n.pos, use, true, date));
  }
}

std::vector<AirwayPoint> airway_points(const AirwayNetwork& network) {
  std::vector<AirwayPoint> points;
  for (const auto& named_edges : network.edges_by_name) {
    // Plain references: clang 14 lets no lambda capture a structured binding.
    const auto& name = named_edges.first;
    const auto& edges = named_edges.second;
    // Adjacency in edge order, and the nodes in a fixed order for choosing walk starts.
    std::map<std::size_t, std::vector<std::size_t>> adjacent;
    for (std::size_t e = 0; e < edges.size(); ++e) {
      adjacent[edges[e].a].push_back(e);
      adjacent[edges[e].b].push_back(e);
    }
    std::vector<std::size_t> starts;
    for (const auto& [n, list] : adjacent) starts.push_back(n);
    std::stable_sort(starts.begin(), starts.end(), [&](std::size_t x, std::size_t y) {
      const AirwayNode& a = network.nodes[x];
      const AirwayNode& b = network.nodes[y];
      if (a.ident != b.ident) return a.ident < b.ident;
      if (a.pos.lat != b.pos.lat) return a.pos.lat < b.pos.lat;
      return a.pos.lon < b.pos.lon;
    });
    std::vector<bool> used(edges.size(), false);
    auto unused_at = [&](std::size_t n) -> std::optional<std::size_t> {
      for (const std::size_t e : adjacent[n])
        if (!used[e]) return e;
      return std::nullopt;
    };
    auto unused_count = [&](std::size_t n) {
      std::size_t count = 0;
      for (const std::size_t e : adjacent[n]) count += used[e] ? 0 : 1;
      return count;
    };
    struct Step {
      std::size_t node;
      int mea_ft;  // of the segment to the next point
    };
    std::vector<std::vector<Step>> pieces;
    auto walk = [&](std::size_t start) {
      std::vector<Step> piece{{start, 0}};
      std::size_t at = start;
      while (const auto e = unused_at(at)) {
        used[*e] = true;
        piece.back().mea_ft = edges[*e].mea_ft;
        at = edges[*e].a == at ? edges[*e].b : edges[*e].a;
        piece.push_back({at, 0});
      }
      pieces.push_back(std::move(piece));
    };
    // Paths from their ends first (an odd number of unused edges meets there), then
    // whatever closes on itself.
    for (const std::size_t n : starts)
      while (unused_count(n) % 2 == 1) walk(n);
    for (const std::size_t n : starts)
      while (unused_at(n)) walk(n);

    for (std::size_t p = 0; p < pieces.size(); ++p) {
      for (std::size_t k = 0; k < pieces[p].size(); ++k) {
        const Step& s = pieces[p][k];
        const AirwayNode& n = network.nodes[s.node];
        AirwayPoint point;
        set_padded(point.airway, name);
        point.keep = n.navaid ? AIRWAY_KEEP : ' ';
        set_padded(point.fix, n.ident);
        const bool last_of_piece = k + 1 == pieces[p].size();
        point.gap = (last_of_piece && p + 1 < pieces.size()) ? 1 : 0;
        point.mea = static_cast<std::int16_t>(std::min(s.mea_ft, AIRWAY_MEA_LIMIT_FT));
        point.lat = to_record_lat(n.pos.lat);
        point.lon = to_record_lon(n.pos.lon);
        points.push_back(point);
      }
    }
  }
  return points;
}

}  // namespace crvdb
