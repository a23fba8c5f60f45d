#include "map/alert_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "nav/geodesy.h"

namespace {

constexpr double RAD_PER_DEG = std::numbers::pi / 180.0;
constexpr double MAX_CAP_RAD = 80.0 * RAD_PER_DEG;
// How far beyond the cap the point surely outside lies.
constexpr double OUTSIDE_MARGIN_RAD = 0.01;

Vec3 scaled(const Vec3& v, double k) { return {v.x * k, v.y * k, v.z * k}; }
Vec3 sum(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 normalised(const Vec3& v) {
  const double n = std::sqrt(dot(v, v));
  return n > 0.0 ? scaled(v, 1.0 / n) : v;
}
double angle_between(const Vec3& a, const Vec3& b) {
  const Vec3 c = cross(a, b);
  return std::atan2(std::sqrt(dot(c, c)), dot(a, b));
}

// Local north and east at a point.
void north_east(const Vec3& p, Vec3& north, Vec3& east) {
  const Vec3 pole{0.0, 0.0, 1.0};
  east = cross(pole, p);
  if (dot(east, east) < 1e-24) east = {0.0, 1.0, 0.0};  // at a pole any east will do
  east = normalised(east);
  north = cross(p, east);
}

}  // namespace

Vec3 unit_vector(double lat_deg, double lon_deg) {
  const double lat = lat_deg * RAD_PER_DEG;
  const double lon = -lon_deg * RAD_PER_DEG;  // east positive on the sphere
  return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

bool make_polygon_shape(const std::vector<Vec3>& points, AlertShape& shape) {
  if (points.size() < 3) return false;
  shape = AlertShape{};
  shape.points = points;
  Vec3 middle;
  for (const Vec3& p : points) middle = sum(middle, p);
  shape.cap_centre = normalised(middle);
  for (const Vec3& p : points) shape.cap_radius_rad = std::max(shape.cap_radius_rad, angle_between(shape.cap_centre, p));
  if (shape.cap_radius_rad > MAX_CAP_RAD) return false;
  for (std::size_t i = 0; i < points.size(); ++i)
    shape.edge_normals.push_back(cross(points[i], points[(i + 1) % points.size()]));
  Vec3 north, east;
  north_east(shape.cap_centre, north, east);
  const double beyond = shape.cap_radius_rad + OUTSIDE_MARGIN_RAD;
  shape.outside = sum(scaled(shape.cap_centre, std::cos(beyond)), scaled(north, std::sin(beyond)));
  return true;
}

bool make_circle_shape(const Vec3& centre, double radius_nm, AlertShape& shape) {
  const double radius_rad = radius_nm / NM_PER_RAD;
  if (!(radius_rad > 0.0) || radius_rad > MAX_CAP_RAD) return false;
  shape = AlertShape{};
  shape.circle = true;
  shape.points = {centre};
  shape.cos_radius = std::cos(radius_rad);
  shape.cap_centre = centre;
  shape.cap_radius_rad = radius_rad;
  return true;
}

TrackProbe make_track_probe(double lat_deg, double lon_deg, double track_deg, double length_nm) {
  TrackProbe probe;
  probe.from = unit_vector(lat_deg, lon_deg);
  Vec3 north, east;
  north_east(probe.from, north, east);
  const double t = track_deg * RAD_PER_DEG;
  probe.direction = sum(scaled(north, std::cos(t)), scaled(east, std::sin(t)));
  probe.length_rad = std::max(0.0, length_nm / NM_PER_RAD);
  probe.to = sum(scaled(probe.from, std::cos(probe.length_rad)), scaled(probe.direction, std::sin(probe.length_rad)));
  // The track's great circle, whatever the length (also none).
  probe.normal = cross(probe.from, probe.direction);
  return probe;
}

bool may_reach(const AlertShape& shape, const TrackProbe& probe) {
  const double reach = shape.cap_radius_rad + probe.length_rad;
  return reach >= std::numbers::pi || dot(probe.from, shape.cap_centre) >= std::cos(reach);
}

namespace {

ShapeHit check_circle(const AlertShape& shape, const TrackProbe& probe) {
  ShapeHit hit;
  const Vec3& c = shape.points[0];
  const double a = dot(probe.from, c);
  if (a >= shape.cos_radius) {
    hit.inside = true;
    return hit;
  }
  // Along the track, the point s radians ahead meets the centre at a cos s + b sin s =
  // m cos(s - phi); it is inside while that is at least cos(radius).
  const double b = dot(probe.direction, c);
  const double m = std::hypot(a, b);
  if (m < shape.cos_radius || probe.length_rad <= 0.0) return hit;
  const double entry = std::atan2(b, a) - std::acos(shape.cos_radius / m);
  if (entry >= 0.0 && entry <= probe.length_rad) hit.entry_nm = entry * NM_PER_RAD;
  return hit;
}

// Edges whose ends lie on the two sides of the great circle `normal`, and which in turn
// separate `p` from `q`: the arcs cross (both lie within one cap of less than 90 degrees,
// so the crossing is never the antipode).
bool crosses(const Vec3& normal, const Vec3& edge_from, const Vec3& edge_to, const Vec3& edge_normal,
             const Vec3& p, const Vec3& q) {
  if ((dot(normal, edge_from) > 0.0) == (dot(normal, edge_to) > 0.0)) return false;
  return (dot(edge_normal, p) > 0.0) != (dot(edge_normal, q) > 0.0);
}

ShapeHit check_polygon(const AlertShape& shape, const TrackProbe& probe) {
  ShapeHit hit;
  const std::size_t n = shape.points.size();
  if (dot(probe.from, shape.cap_centre) >= std::cos(shape.cap_radius_rad)) {
    // Inside when the arc to the point outside crosses the outline an odd number of times.
    const Vec3 ray = cross(probe.from, shape.outside);
    bool inside = false;
    for (std::size_t i = 0; i < n; ++i)
      if (crosses(ray, shape.points[i], shape.points[(i + 1) % n], shape.edge_normals[i], probe.from, shape.outside))
        inside = !inside;
    if (inside) {
      hit.inside = true;
      return hit;
    }
  }
  if (probe.length_rad <= 0.0) return hit;
  double first = -1.0;
  for (std::size_t i = 0; i < n; ++i) {
    if (!crosses(probe.normal, shape.points[i], shape.points[(i + 1) % n], shape.edge_normals[i], probe.from,
                 probe.to))
      continue;
    // Of the two points where the great circles meet, the one on the track line.
    Vec3 at = cross(probe.normal, shape.edge_normals[i]);
    if (dot(at, sum(probe.from, probe.to)) < 0.0) at = scaled(at, -1.0);
    const double s = angle_between(probe.from, at);
    if (first < 0.0 || s < first) first = s;
  }
  if (first >= 0.0) hit.entry_nm = std::min(first, probe.length_rad) * NM_PER_RAD;
  return hit;
}

}  // namespace

ShapeHit check_shape(const AlertShape& shape, const TrackProbe& probe) {
  return shape.circle ? check_circle(shape, probe) : check_polygon(shape, probe);
}
