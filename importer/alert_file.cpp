#include "alert_file.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "airspace.h"
#include "geo_math.h"
#include "mapping.h"

namespace crvdb {
namespace {

// Longitudes made continuous along the outline (no jump at 180 degrees), so that a box of
// them is the airspace's own, however it lies on the meridian.
struct UnwrappedBox {
  double min_lat = 1e9, max_lat = -1e9, min_lon = 1e9, max_lon = -1e9;
  double last_lon = 0.0;
  bool any = false;
  void add(const LatLon& p) {
    double lon = p.lon;
    if (any) {
      while (lon - last_lon > 180.0) lon -= 360.0;
      while (lon - last_lon < -180.0) lon += 360.0;
    }
    any = true;
    last_lon = lon;
    min_lat = std::min(min_lat, p.lat);
    max_lat = std::max(max_lat, p.lat);
    min_lon = std::min(min_lon, lon);
    max_lon = std::max(max_lon, lon);
  }
  bool overlaps(const Region& r) const {
    for (const double shift : {0.0, 360.0, -360.0})
      if (r.overlaps(min_lat, max_lat, min_lon + shift, max_lon + shift)) return true;
    return false;
  }
};

// The arc's points from its start to its end, close enough that no chord lies more than
// ALERT_ARC_SAG_NM inside it.
void resolve_arc(const OutlinePiece& arc, std::vector<LatLon>& points) {
  const double sweep = arc_sweep_deg(arc);
  double step = 5.0;
  if (arc.radius_nm > ALERT_ARC_SAG_NM)
    step = std::min(step, 2.0 * std::acos(1.0 - ALERT_ARC_SAG_NM / arc.radius_nm) * 180.0 / std::numbers::pi);
  const int steps = std::max(1, static_cast<int>(std::ceil(sweep / step)));
  for (int i = 0; i <= steps; ++i) points.push_back(arc_point(arc, sweep * i / steps));
}

// The outline chain (points and arcs in order) as its points, without repeats.
std::vector<LatLon> outline_points(const OpenAirSpace& space) {
  std::vector<LatLon> resolved;
  for (const auto& p : space.pieces) {
    if (p.kind == OutlinePiece::POINT) resolved.push_back(p.point);
    if (p.kind == OutlinePiece::ARC) resolve_arc(p, resolved);
  }
  std::vector<LatLon> points;
  for (const LatLon& p : resolved)
    if (points.empty() || sphere_dist_nm(points.back(), p) >= SAME_POINT_NM) points.push_back(p);
  while (points.size() > 1 && sphere_dist_nm(points.back(), points.front()) < SAME_POINT_NM) points.pop_back();
  return points;
}

void add_texts(const OpenAirSpace& space, const std::string& cls, AlertRecord& head,
               std::vector<AlertRecord>& out) {
  set_padded(head.cls, cls);
  set_padded(head.icao_cls, space.type.empty() ? "" : space.cls);
  out.push_back(head);
  AlertRecord name;
  name.kind = ALERT_NAME;
  set_padded(name.name, space.name);
  out.push_back(name);
  AlertRecord limits;
  limits.kind = ALERT_LIMITS;
  set_padded(limits.floor, space.floor);
  set_padded(limits.ceiling, space.ceiling);
  out.push_back(limits);
}

void add_points(const std::vector<LatLon>& points, std::vector<AlertRecord>& out) {
  for (std::size_t i = 0; i < points.size(); i += AlertRecord::POINTS_PER_RECORD) {
    AlertRecord r;
    r.kind = ALERT_POINTS;
    for (std::size_t k = 0; k < AlertRecord::POINTS_PER_RECORD && i + k < points.size(); ++k) {
      r.lat[k] = to_record_lat(points[i + k].lat);
      r.lon[k] = to_db_units(-points[i + k].lon);
    }
    out.push_back(r);
  }
}

}  // namespace

std::vector<AlertRecord> alert_records(const std::vector<OpenAirSpace>& spaces,
                                       const std::optional<Region>& region) {
  std::vector<AlertRecord> out;
  for (const auto& space : spaces) {
    const std::string cls = airspace_class(space);
    for (const auto& p : space.pieces) {
      if (p.kind != OutlinePiece::CIRCLE) continue;
      OutlinePiece turn = p;
      turn.start_deg = 0.0;
      turn.end_deg = 0.0;
      std::vector<LatLon> rim;
      resolve_arc(turn, rim);
      UnwrappedBox box;
      for (const LatLon& q : rim) box.add(q);
      if (region && !box.overlaps(*region)) continue;
      AlertRecord head;
      head.kind = ALERT_SPACE;
      head.shape = ALERT_CIRCLE;
      head.point_count = 1;
      head.radius = static_cast<std::uint32_t>(std::lround(p.radius_nm * 1000.0));
      add_texts(space, cls, head, out);
      add_points({p.centre}, out);
    }
    const std::vector<LatLon> points = outline_points(space);
    if (points.size() < 3 || points.size() > 65535) continue;
    UnwrappedBox box;
    for (const LatLon& q : points) box.add(q);
    if (region && !box.overlaps(*region)) continue;
    AlertRecord head;
    head.kind = ALERT_SPACE;
    head.shape = ALERT_POLYGON;
    head.point_count = static_cast<std::uint16_t>(points.size());
    add_texts(space, cls, head, out);
    add_points(points, out);
  }
  return out;
}

}  // namespace crvdb
