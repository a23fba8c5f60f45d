// Distance and bearing from the aircraft to a pixel offset, track up. The exact axes are
// taken apart so that a point straight ahead, behind or abeam lands exactly on the axis.
#include <cmath>

#include "app/settings.h"
#include "map/map_view.h"
#include "nav/geodesy.h"
#include "nav/nav_state.h"

namespace {

// Truncates toward zero. A point too far away for a 16-bit offset stays as far off the
// window as the offset can say, rather than wrapping round onto it.
std::int16_t to_offset(double pixels) {
  if (std::isnan(pixels)) return 0;
  if (pixels >= 32767.0) return 32767;
  if (pixels <= -32768.0) return -32768;
  return static_cast<std::int16_t>(pixels);
}

struct Quadrant {
  double t;  // the angle from the nearer vertical axis
  int sx;
  int sy;
};

// a is strictly inside one of the four quadrants; `right` is 90 in degrees or 900 in tenths.
Quadrant quadrant_of(double a, double right) {
  if (a < right) return {a, 1, -1};
  if (a < 2 * right) return {2 * right - a, 1, 1};
  if (a < 3 * right) return {a - 2 * right, -1, 1};
  return {4 * right - a, -1, -1};
}

// The offsets of the four exact axes; false when `a` lies on none of them.
bool axis_offset(double a, double right, double horizontal_px, double vertical_px,
                 ScreenOffset& offset) {
  if (a == 0 || a == 4 * right) {
    offset = {0, to_offset(-std::trunc(vertical_px))};
  } else if (a == right) {
    offset = {to_offset(std::trunc(horizontal_px)), 0};
  } else if (a == 2 * right) {
    offset = {0, to_offset(std::trunc(vertical_px))};
  } else if (a == 3 * right) {
    offset = {to_offset(-std::trunc(horizontal_px)), 0};
  } else {
    return false;
  }
  return true;
}

}  // namespace

ScreenOffset polar_to_screen(double dist_nm, double brg_deg, double up_brg_deg) {
  double a = brg_deg - up_brg_deg;
  norm360(a);
  const double horizontal = dist_nm * map_view.px_per_nm;
  const double vertical = dist_nm * map_view.px_per_nm * settings.aspect_ratio;
  ScreenOffset offset{};
  if (axis_offset(a, 90.0, horizontal, vertical, offset)) return offset;
  const Quadrant q = quadrant_of(a, 90.0);
  const double t = q.t / DEG_PER_RAD;
  return {to_offset(std::sin(t) * q.sx * dist_nm * map_view.px_per_nm),
          to_offset(std::cos(t) * q.sy * dist_nm * map_view.px_per_nm * settings.aspect_ratio)};
}

ScreenOffset polar_to_screen_fast(std::uint16_t dist_hundredths, std::int16_t brg_tenths,
                                  std::int16_t up_brg_tenths) {
  const float d = static_cast<float>(dist_hundredths / 100.0);
  int a = brg_tenths - up_brg_tenths;
  if (a > 3600) a -= 3600;
  if (a < 0) a += 3600;
  const double horizontal = d * map_view.px_per_nm;
  const double vertical = d * map_view.px_per_nm * settings.aspect_ratio;
  ScreenOffset offset{};
  if (axis_offset(a, 900, horizontal, vertical, offset)) return offset;
  const Quadrant q = quadrant_of(a, 900);
  const auto t = static_cast<std::int16_t>(q.t);
  return {to_offset(sin_tenths(t) * static_cast<double>(q.sx) * d * map_view.px_per_nm),
          to_offset(cos_tenths(t) * static_cast<double>(q.sy) * d * map_view.px_per_nm *
                    settings.aspect_ratio)};
}

ScreenPoint geo_to_screen(double lat, double lon) {
  double dist = 0.0;
  double brg = 0.0;
  gc_dist_brg(nav_state.lat, nav_state.lon, lat, lon, dist, brg, NO_DISTANCE_LIMIT_NM);
  const ScreenOffset offset = polar_to_screen(dist, brg, nav_state.map_track);
  const MapGeometry& g = map_geometry();
  return {g.aircraft_row + offset.drow, g.aircraft_col + offset.dcol};
}

namespace {

struct PixelStep {
  double dcol, drow;
};

// A step of the map files' units from a reference point, in untruncated pixels: the table
// sine and cosine of the bearing, turned by the reference point's own up bearing.
PixelStep reference_step(const PolarReference& ref, std::uint16_t dist_hundredths, std::int16_t brg_tenths) {
  int brg = brg_tenths % 3600;  // a damaged record's bearing still turns by whole turns
  if (brg < 0) brg += 3600;
  const double sin_brg = sin_tenths(static_cast<std::int16_t>(brg));
  const double cos_brg = cos_tenths(static_cast<std::int16_t>(brg));
  // The bearing relative to the top of the screen, brg - up.
  const double sin_rel = sin_brg * ref.cos_up - cos_brg * ref.sin_up;
  const double cos_rel = cos_brg * ref.cos_up + sin_brg * ref.sin_up;
  const double horizontal = dist_hundredths / 100.0 * map_view.px_per_nm;
  return {sin_rel * horizontal, -cos_rel * horizontal * settings.aspect_ratio};
}

// A point seen from the aircraft: its distance and bearing, and the true bearing that
// points to the top of the screen there.
struct Sight {
  double dist_nm, brg_deg, up_brg_deg;
};

Sight sight_of(double lat, double lon, double track, double at_lat, double at_lon) {
  // The short-baseline forms, which keep their digits for a corner close to the aircraft.
  double dist = 0.0;
  double brg_there = 0.0;  // from the aircraft to the point
  double back_dist = 0.0;
  double brg_back = 0.0;  // from the point to the aircraft
  haversine_dist_brg(lat, lon, at_lat, at_lon, dist, brg_there);
  haversine_dist_brg(at_lat, at_lon, lat, lon, back_dist, brg_back);
  // Seen from the aircraft, the great circle through the point leaves it on brg_there;
  // at the point the same circle runs on towards brg_back + 180 (true there). The
  // difference is the convergence of the meridians between the two.
  const double convergence = dist > 0.0 ? brg_there - (brg_back + 180.0) : 0.0;
  double up = std::fmod(track - convergence, 360.0);
  if (up < 0.0) up += 360.0;
  return {dist, brg_there, up};
}

}  // namespace

double up_bearing_at(double lat, double lon, double track, double at_lat, double at_lon) {
  return sight_of(lat, lon, track, at_lat, at_lon).up_brg_deg;
}

PolarReference polar_reference(double lat, double lon, double track, double ref_lat, double ref_lon) {
  const Sight s = sight_of(lat, lon, track, ref_lat, ref_lon);
  const double rel = (s.brg_deg - track) / DEG_PER_RAD;
  const double horizontal = s.dist_nm * map_view.px_per_nm;
  return {std::sin(rel) * horizontal, -std::cos(rel) * horizontal * settings.aspect_ratio, s.up_brg_deg,
          std::sin(s.up_brg_deg / DEG_PER_RAD), std::cos(s.up_brg_deg / DEG_PER_RAD)};
}

ScreenOffset polar_reference_offset(const PolarReference& ref, std::uint16_t dist_hundredths,
                                    std::int16_t brg_tenths) {
  const PixelStep step = reference_step(ref, dist_hundredths, brg_tenths);
  return {to_offset(std::trunc(ref.dcol_px + step.dcol)), to_offset(std::trunc(ref.drow_px + step.drow))};
}

ScreenOffset polar_reference_offset(const PolarReference& ref, std::uint16_t dist_hundredths,
                                    std::int16_t brg_tenths, std::uint16_t dist2_hundredths,
                                    std::int16_t brg2_tenths) {
  const PixelStep first = reference_step(ref, dist_hundredths, brg_tenths);
  const PixelStep second = reference_step(ref, dist2_hundredths, brg2_tenths);
  return {to_offset(std::trunc(ref.dcol_px + first.dcol + second.dcol)),
          to_offset(std::trunc(ref.drow_px + first.drow + second.drow))};
}
