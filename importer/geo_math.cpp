#include "geo_math.h"

#include <cmath>
#include <numbers>

#include "nav/geodesy.h"

namespace crvdb {
namespace {
constexpr double RAD = std::numbers::pi / 180.0;

double norm_deg(double deg) {
  deg = std::fmod(deg, 360.0);
  if (deg < 0.0) deg += 360.0;
  return deg;
}
}  // namespace

DistBrg sphere_dist_brg(const LatLon& from, const LatLon& to) {
  // The program's longitudes are west positive.
  DistBrg result;
  haversine_dist_brg(from.lat, -from.lon, to.lat, -to.lon, result.dist_nm, result.brg_deg);
  return result;
}

LatLon sphere_destination(const LatLon& from, double brg_deg, double dist_nm) {
  const double d = dist_nm / NM_PER_RAD;
  const double b = brg_deg * RAD;
  const double lat1 = from.lat * RAD;
  const double lon1 = from.lon * RAD;
  const double lat2 = std::asin(std::sin(lat1) * std::cos(d) + std::cos(lat1) * std::sin(d) * std::cos(b));
  const double lon2 = lon1 + std::atan2(std::sin(b) * std::sin(d) * std::cos(lat1),
                                        std::cos(d) - std::sin(lat1) * std::sin(lat2));
  double lon = lon2 / RAD;
  if (lon > 180.0) lon -= 360.0;
  if (lon < -180.0) lon += 360.0;
  return {lat2 / RAD, lon};
}

RunwayGeometry runway_geometry(const LatLon& a, const LatLon& b) {
  constexpr double WGS84_A_M = 6378137.0;
  constexpr double WGS84_F = 1.0 / 298.257223563;
  constexpr double E2 = WGS84_F * (2.0 - WGS84_F);
  const double mid_lat = (a.lat + b.lat) / 2.0 * RAD;
  const double s = std::sin(mid_lat);
  const double w = std::sqrt(1.0 - E2 * s * s);
  const double meridian_m = WGS84_A_M * (1.0 - E2) / (w * w * w);
  const double prime_vertical_m = WGS84_A_M / w;
  const double north_m = (b.lat - a.lat) * RAD * meridian_m;
  const double east_m = (b.lon - a.lon) * RAD * prime_vertical_m * std::cos(mid_lat);
  RunwayGeometry g;
  g.length_ft = std::hypot(north_m, east_m) * FEET_PER_METRE;
  g.heading_deg = norm_deg(std::atan2(east_m, north_m) / RAD);
  return g;
}

int bearing_tenths(double brg_deg) {
  long tenths = std::lround(norm_deg(brg_deg) * 10.0);
  if (tenths >= 3600) tenths -= 3600;
  return static_cast<int>(tenths);
}

}  // namespace crvdb
