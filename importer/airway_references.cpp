#include "airway_references.h"

#include <string>
#include <unordered_map>

namespace crvdb {
namespace {

const char* kind_name(int kind) {
  return kind == NAMED_POINT_NDB ? "NDB" : kind == NAMED_POINT_VHF ? "VHF navaid" : "fix";
}

std::string point_key(const std::string& ident, const std::string& region, int kind) {
  return ident + '|' + region + '|' + std::to_string(kind);
}

}  // namespace

void resolve_airway_references(const AwyData& awy, const FixData& fixes, const NavData& nav,
                               const std::optional<Region>& region, std::vector<AwySegment>& segments,
                               Diagnostics& diagnostics) {
  // The first of equal keys wins: nav.dat lists a VOR before the DME beside it.
  std::unordered_map<std::string, LatLon> points;
  for (const auto* list : {&fixes.enroute, &nav.enroute})
    for (const NamedPoint& p : *list) points.try_emplace(point_key(p.ident, p.region, p.kind), p.pos);
  for (const AwyReferenceSegment& r : awy.references) {
    const AwyPointReference* ends[2] = {&r.from, &r.to};
    LatLon pos[2];
    bool found = true;
    for (int e = 0; e < 2 && found; ++e) {
      const auto it = points.find(point_key(ends[e]->ident, ends[e]->region, ends[e]->kind));
      if (it == points.end()) {
        diagnostics.malformed(awy.path, r.line,
                              "airway point " + ends[e]->ident + " (" + ends[e]->region + ", " +
                                  kind_name(ends[e]->kind) + ") is in neither the fixes nor the navaids read");
        found = false;
      } else {
        pos[e] = it->second;
      }
    }
    if (!found || (region && !region->contains(pos[0]) && !region->contains(pos[1]))) continue;
    AwySegment s;
    s.ident1 = r.from.ident;
    s.pos1 = pos[0];
    s.ident2 = r.to.ident;
    s.pos2 = pos[1];
    s.level = r.level;
    s.base_100ft = r.base_100ft;
    s.top_100ft = r.top_100ft;
    s.names = r.names;
    segments.push_back(std::move(s));
  }
}

}  // namespace crvdb
