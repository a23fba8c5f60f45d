// The earth of the map files and the track-up screens, worked out independently of the
// program's code: great circles on the sphere of 60 nm a degree, and where a point lies on
// each machine's map window seen from the aircraft.
#pragma once
#include <cmath>
#include <numbers>
#include <string>

namespace track_up_earth {

constexpr double NM_PER_RADIAN = 3437.7468;
constexpr double RADIAN = std::numbers::pi / 180.0;

struct Geo {
  double lat;
  double lon_west;  // west positive, as the files keep it
};

// Great-circle distance and initial true bearing from a to b.
inline void inverse(Geo a, Geo b, double& dist_nm, double& brg_deg) {
  const double p1 = a.lat * RADIAN;
  const double p2 = b.lat * RADIAN;
  const double east = (a.lon_west - b.lon_west) * RADIAN;
  const double h = std::pow(std::sin((p2 - p1) / 2), 2) + std::cos(p1) * std::cos(p2) * std::pow(std::sin(east / 2), 2);
  dist_nm = 2 * std::asin(std::sqrt(h)) * NM_PER_RADIAN;
  brg_deg = std::atan2(std::sin(east) * std::cos(p2),
                       std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(east)) /
            RADIAN;
}

// The point dist_nm from a on the initial true bearing brg_deg.
inline Geo destination(Geo a, double brg_deg, double dist_nm) {
  const double p1 = a.lat * RADIAN;
  const double d = dist_nm / NM_PER_RADIAN;
  const double b = brg_deg * RADIAN;
  const double p2 = std::asin(std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(b));
  const double east = std::atan2(std::sin(b) * std::sin(d) * std::cos(p1), std::cos(d) - std::sin(p1) * std::sin(p2));
  return {p2 / RADIAN, a.lon_west - east / RADIAN};
}

// Each machine's map window, as the map's layout states it, with its default aspect ratio.
struct MapScreen {
  std::string program;
  double aspect;
  int row0, col0;          // the aircraft's point
  int window_rows;         // the rows the scale stands for
  int last_row, last_col;  // the map window runs from row 1, column 1
};
inline const MapScreen MAP_SCREENS[] = {
    {"crv100", 0.83, 160, 199, 198, 198, 399},
    {"crv95", 1.27, 110, 77, 126, 126, 154},
    {"crvpc", 0.425, 160, 199, 198, 198, 399},
};
inline const MapScreen& map_screen(const std::string& program) {
  for (const MapScreen& s : MAP_SCREENS)
    if (s.program == program) return s;
  return MAP_SCREENS[0];
}

struct Point {
  double row, col;
};

// Where a point lies on the track-up map: its great-circle distance and bearing from the
// aircraft, at the scale's pixels per nautical mile.
inline Point projected(const MapScreen& s, double scale_nm, Geo aircraft, double track, Geo p) {
  double dist = 0;
  double brg = 0;
  inverse(aircraft, p, dist, brg);
  const double vertical_px_per_nm = s.window_rows / scale_nm;
  const double rel = (brg - track) * RADIAN;
  return {s.row0 - std::cos(rel) * dist * vertical_px_per_nm, s.col0 + std::sin(rel) * dist * vertical_px_per_nm / s.aspect};
}

}  // namespace track_up_earth
