// The map's projection and scale: a track-up local plane around the aircraft, which sits
// at a fixed point near the bottom of the map window. Every point is placed by its
// great-circle distance and bearing from the aircraft. The map scale and the screen
// aspect ratio live in the settings (settings.map_scale, settings.aspect_ratio); this
// record holds what follows from them.
#pragma once
#include <cstdint>

#include "platform/map_layout.h"  // MapGeometry, map_geometry()

struct MapView {
  double px_per_nm;           // horizontal pixels per nm; vertical ones are px_per_nm x aspect
  double upper_corner_angle;  // degrees between straight ahead and either upper corner
  double lower_corner_angle;  // degrees between straight behind and either lower corner
  double upper_corner_dist;   // nm from the aircraft to either upper corner
  double lower_corner_dist;   // nm to either lower corner
  std::uint8_t tca_border_only;  // the scale is at least the "TCA Border Only Scale"
  // The latitude/longitude box around the window's four corners, 1/36000 degree.
  std::int32_t view_min_lat, view_max_lat, view_min_lon, view_max_lon;
};

extern MapView map_view;

// A pixel offset from the aircraft's screen point: right and down are positive.
struct ScreenOffset {
  std::int16_t dcol;
  std::int16_t drow;
};

struct ScreenPoint {
  int row;
  int col;
};

// A screen row or column for the primitives. A point far off the window stays as far off
// as 16 bits can say, rather than wrapping round onto it.
constexpr std::int16_t screen_coord(int value) {
  return static_cast<std::int16_t>(value < -32768 ? -32768 : value > 32767 ? 32767 : value);
}

// Makes scale_nm the map scale and recomputes the derived geometry; empties the
// airspace cache so that airspace is loaded again at the new scale. Writes no file.
void set_scale(double scale_nm);

// The offset of a point dist_nm away at true bearing brg_deg when up_brg_deg points to
// the top of the screen.
ScreenOffset polar_to_screen(double dist_nm, double brg_deg, double up_brg_deg);
// The same from the map files' integer units, with the table sine: hundredths of a nm
// and tenths of a degree.
ScreenOffset polar_to_screen_fast(std::uint16_t dist_hundredths, std::int16_t brg_tenths,
                                  std::int16_t up_brg_tenths);
// Where a geographic point lies on the screen in the current frame (aircraft position
// and track from the navigation state).
ScreenPoint geo_to_screen(double lat, double lon);

// A point that the map files place others from by a distance and a true bearing (a map
// cell's corner, an airspace's origin), seen from the aircraft in one frame. The meridians
// converge between the two, so its offsets are turned by the bearing that points to the
// top of the screen there, not by the track (see the README).
struct PolarReference {
  double dcol_px, drow_px;  // the point's own offset from the aircraft, not yet truncated
  double up_brg_deg;        // the true bearing at the point towards the top of the screen
  double sin_up, cos_up;
};
// The true bearing that points to the top of the screen at (at_lat, at_lon), seen from the
// aircraft at (lat, lon) on `track`: the track less the convergence of the meridians
// between the two. A line drawn from a point along a bearing true there is turned by it.
double up_bearing_at(double lat, double lon, double track, double at_lat, double at_lon);
// The reference point (ref_lat, ref_lon) seen from the aircraft at (lat, lon) on `track`.
PolarReference polar_reference(double lat, double lon, double track, double ref_lat, double ref_lon);
// The offset from the aircraft's screen point of the point dist_hundredths (hundredths of
// a nm) away from the reference point on the true bearing brg_tenths (tenths of a degree)
// there; the whole offset is truncated once.
ScreenOffset polar_reference_offset(const PolarReference& ref, std::uint16_t dist_hundredths,
                                    std::int16_t brg_tenths);
// The same for a point a second such step further on, both steps taken in the plane of the
// reference point (an airspace line's end from its start).
ScreenOffset polar_reference_offset(const PolarReference& ref, std::uint16_t dist_hundredths,
                                    std::int16_t brg_tenths, std::uint16_t dist2_hundredths,
                                    std::int16_t brg2_tenths);

// The view box of the current frame, from the aircraft's position and track.
void compute_view_box();
// The automatic scale choice, run at the start of every map frame.
void auto_scale_step();
