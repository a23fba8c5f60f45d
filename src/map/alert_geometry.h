// The geometry of the airspace alerts on the sphere of the rest of the system: whether the
// aircraft is inside an airspace now, and how far along its track line it would enter
// one. Positions are unit vectors, so that outlines across the 180 degree meridian need
// nothing special; a polygon's edges are great-circle arcs between its points.
#pragma once
#include <cstdint>
#include <vector>

struct Vec3 {
  double x = 0.0, y = 0.0, z = 0.0;
};
constexpr double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Latitude north positive, longitude WEST positive, degrees.
Vec3 unit_vector(double lat_deg, double lon_deg);

// The outline of one airspace as the check reads it.
struct AlertShape {
  bool circle = false;
  std::vector<Vec3> points;        // polygon: its points in order; circle: the centre
  std::vector<Vec3> edge_normals;  // polygon: points[i] x points[i + 1], the last to the first
  double cos_radius = 1.0;         // circle
  Vec3 cap_centre;                 // every point of the airspace lies within cap_radius_rad
  double cap_radius_rad = 0.0;     // of cap_centre
  Vec3 outside;                    // polygon: a point beyond the cap, surely outside
};

// A polygon (three points or more) or a circle (radius in nautical miles) made ready for
// the check. False for an outline the check cannot take: a circle of no radius, or one
// reaching more than 80 degrees from its middle (nothing real is that large).
bool make_polygon_shape(const std::vector<Vec3>& points, AlertShape& shape);
bool make_circle_shape(const Vec3& centre, double radius_nm, AlertShape& shape);

// The aircraft and its track line for one cycle: from `from` along the true track for
// `length_nm`.
struct TrackProbe {
  Vec3 from, to;
  Vec3 direction;  // the track's unit tangent at `from`
  Vec3 normal;     // from x to, unit: the track line's great circle
  double length_rad = 0.0;
};
TrackProbe make_track_probe(double lat_deg, double lon_deg, double track_deg, double length_nm);

struct ShapeHit {
  bool inside = false;     // the aircraft is inside now
  double entry_nm = -1.0;  // outside: where the track line first enters, else -1
};
// The outline's cap comes within the track line's reach.
bool may_reach(const AlertShape& shape, const TrackProbe& probe);
ShapeHit check_shape(const AlertShape& shape, const TrackProbe& probe);
