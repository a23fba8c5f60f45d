// Drawing the track line and the reference line on the track-up map. Courses are kept
// magnetic and drawn true; lines go out from a screen point along a true bearing for a
// distance, arcs are drawn clockwise, and both are clipped to the map window. A figure's
// bearings are true at the point it is drawn from and are turned by the bearing that
// points up there (`up_bearing_at`, see the README).
#include <cmath>
#include <cstdio>
#include <cstring>

#include "db/airway_file.h"
#include "db/fields.h"
#include "map/display_state.h"
#include "map/gfx/gfx.h"
#include "map/map_render.h"
#include "map/map_targets.h"
#include "map/map_view.h"
#include "map/ref_line.h"
#include "map/ref_line_status.h"
#include "nav/geodesy.h"
#include "nav/nav_state.h"
#include "platform/files.h"

namespace {

constexpr double TRACK_LINE_NM = 100;
constexpr double APPROACH_OUTBOUND_NM = 30;
constexpr double PROCEDURE_TURN_FROM_NM = 5, PROCEDURE_TURN_NM = 5, PROCEDURE_TURN_DEG = 45;
constexpr double HOLD_LEG_NM = 10, HOLD_SPACING_NM = 5, HOLD_TURN_RADIUS_NM = 2.5;
constexpr double CENTRE_LINE_NM = 30, CENTRE_LINE_GAP_NM = 1, ILS_COURSE_NM = 30;
constexpr double FEET_PER_NM = 6076.11;
constexpr double AIRWAY_NEAR_DEG = 2.0;
constexpr double AIRWAY_DIST_LIMIT_NM = 999999;
constexpr std::int16_t FIX_LABEL_COLS = 12;

// The frame the lines are drawn in: the aircraft's screen point, position and track.
struct Frame {
  int row0, col0;
  double lat, lon, track;
};

struct Point {
  int row, col;
};

double turned(double course, double by) {
  double c = course + by;
  norm360(c);
  return c;
}

std::int16_t clamp16(int v) {
  return static_cast<std::int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}

Point screen_of(const Frame& f, double lat, double lon) {
  const TargetPlacement p = place_point(f.row0, f.col0, f.lat, f.lon, f.track, lat, lon);
  return {p.row, p.col};
}

// The true bearing that points up at a figure's point.
double up_at(const Frame& f, double lat, double lon) { return up_bearing_at(f.lat, f.lon, f.track, lat, lon); }

// The point dist_nm from `from` along the true bearing, with `up` at the top.
Point along(double up, Point from, double dist_nm, double brg) {
  const ScreenOffset o = polar_to_screen(dist_nm, brg, up);
  return {from.row + o.drow, from.col + o.dcol};
}

void polar_line(double up, Point from, double dist_nm, double brg) {
  draw_polar_line(clamp16(from.row), clamp16(from.col), dist_nm, brg, up, GFX_DRAW);
}

std::int16_t radius_px(double nm) {
  const double px = nm * map_view.px_per_nm;
  return static_cast<std::int16_t>(px > 32767 ? 32767 : px);
}

void arc(double up, Point centre, double radius_nm, double start, double end) {
  gfx_arc(clamp16(centre.row), clamp16(centre.col), radius_px(radius_nm), start, end, up);
}

void draw_track_line(const Frame& f) {
  const TrackLine& t = track_line;
  if (t.track_lat == 0.0) return;
  double d = 0, b = 0;
  gc_dist_brg(f.lat, f.lon, t.track_lat, t.track_lon, d, b, 9999);
  const ScreenOffset o = polar_to_screen(d, b, f.track);
  polar_line(up_at(f, t.track_lat, t.track_lon), {f.row0 + o.drow, f.col0 + o.dcol}, TRACK_LINE_NM,
             t.track_course);
}

void draw_approach(double up, Point p) {
  const RefLine& r = ref_line;
  const double in = true_course(r.ref_course);
  const double out = turned(in, 180);
  polar_line(up, p, r.ref_len, in);
  polar_line(up, p, APPROACH_OUTBOUND_NM, out);
  const double turn = r.ref_turn == 'R' ? PROCEDURE_TURN_DEG : -PROCEDURE_TURN_DEG;
  polar_line(up, along(up, p, PROCEDURE_TURN_FROM_NM, out), PROCEDURE_TURN_NM, turned(out, turn));
}

// A racetrack of 10 nm legs 5 nm apart, turning on the side of ref_turn.
void draw_hold(double up, Point p) {
  const RefLine& r = ref_line;
  const double in = true_course(r.ref_course);
  const double out = turned(in, 180);
  const double side = turned(in, r.ref_turn == 'R' ? 90 : -90);
  const double back = turned(side, 180);
  polar_line(up, p, HOLD_LEG_NM, out);
  polar_line(up, along(up, p, HOLD_SPACING_NM, side), HOLD_LEG_NM, out);
  const Point first = along(up, p, HOLD_TURN_RADIUS_NM, side);
  const Point second = along(up, first, HOLD_LEG_NM, out);
  if (r.ref_turn == 'R') {
    arc(up, first, HOLD_TURN_RADIUS_NM, back, side);
    arc(up, second, HOLD_TURN_RADIUS_NM, side, back);
  } else {
    arc(up, first, HOLD_TURN_RADIUS_NM, side, back);
    arc(up, second, HOLD_TURN_RADIUS_NM, back, side);
  }
}

void draw_ils(const Frame& f) {
  const IlsRecord& ils = ref_line.ils_rec;
  const double lat = from_db_units(ils.lat), lon = from_db_units(ils.lon);
  polar_line(up_at(f, lat, lon), screen_of(f, lat, lon), ILS_COURSE_NM, turned(ils.course, 180));
  if (ils.fix_lat == 0) return;
  const Point fix = screen_of(f, from_db_units(ils.fix_lat), from_db_units(ils.fix_lon));
  gfx_draw_bitmap(SYM_TRIANGLE_UP, clamp16(fix.row), clamp16(fix.col), GFX_DRAW);
  char ident[6];
  std::snprintf(ident, sizeof ident, "%.5s", ils.fix_ident);
  gfx_draw_text(ident, 5, clamp16(fix.row), clamp16(fix.col + FIX_LABEL_COLS), GFX_DRAW);
}

// Every held runway, and for the selected end its centre line (runway) or the approach
// course (ILS); the status values go to the selected end.
void draw_runways(const Frame& f) {
  const RefLine& r = ref_line;
  for (int k = 0; k < REF_MAX_RUNWAYS; ++k) {
    const RunwayRecord& rwy = r.runways[k];
    if (rwy.designator == 0 || rwy.length == 0 || rwy.lat == 0) continue;
    const double t_lat = from_db_units(rwy.lat), t_lon = from_db_units(rwy.lon);
    const Point threshold = screen_of(f, t_lat, t_lon);
    const double up = up_at(f, t_lat, t_lon);
    const double length_nm = rwy.length / FEET_PER_NM;
    const double h = turned(rwy.heading, 0);
    polar_line(up, threshold, length_nm, h);
    const bool own_end = r.rwy_selected == k + 1;
    const bool far_end = r.rwy_selected == -(k + 1);
    if (!own_end && !far_end) continue;
    double end_lat = t_lat, end_lon = t_lon;
    if (far_end) dead_reckon('D', end_lat, end_lon, length_nm, h);
    set_runway_end(end_lat, end_lon);
    if (r.ref_type == 'I') {
      draw_ils(f);
    } else if (own_end) {
      polar_line(up, along(up, threshold, CENTRE_LINE_GAP_NM, turned(h, 180)), CENTRE_LINE_NM,
                 turned(h, 180));
    } else {
      polar_line(up, along(up, threshold, length_nm + CENTRE_LINE_GAP_NM, h), CENTRE_LINE_NM, h);
    }
  }
}

// The airway's segments near the aircraft, read from AWY.DB; a segment marked as a gap
// is not drawn.
void draw_airway(const Frame& f) {
  std::FILE* file = pal::dos_fopen(AIRWAY_FILE_NAME, "rb");
  if (!file) return;
  AirwayPoint point, next;
  long index = ref_line.airway_first;
  if (read_airway_point(file, index, point)) {
    char name[5];
    std::memcpy(name, point.airway, 5);
    while (read_airway_point(file, index + 1, next) && std::memcmp(next.airway, name, 5) == 0) {
      const double lat = from_db_units(point.lat), lon = from_db_units(point.lon);
      if (point.gap == 0 && std::fabs(lat - f.lat) <= AIRWAY_NEAR_DEG &&
          std::fabs(lon - f.lon) <= AIRWAY_NEAR_DEG) {
        double d1 = 0, b1 = 0, d2 = 0, b2 = 0;
        gc_dist_brg(f.lat, f.lon, lat, lon, d1, b1, AIRWAY_DIST_LIMIT_NM);
        gc_dist_brg(f.lat, f.lon, from_db_units(next.lat), from_db_units(next.lon), d2, b2,
                    AIRWAY_DIST_LIMIT_NM);
        // Both ends are placed from the aircraft, where the track points up.
        const Point a = along(f.track, {f.row0, f.col0}, d1, b1);
        const Point b = along(f.track, {f.row0, f.col0}, d2, b2);
        gfx_line(clamp16(a.row), clamp16(a.col), clamp16(b.row), clamp16(b.col), GFX_DRAW);
      }
      point = next;
      ++index;
    }
  }
  std::fclose(file);
}

}  // namespace

void draw_ref_line(int row0, int col0, double lat, double lon, double track) {
  const Frame f{row0, col0, lat, lon, track};
  draw_track_line(f);
  const RefLine& r = ref_line;
  const Point p{r.ref_y, r.ref_x};
  switch (r.ref_type) {
    case 'L': {
      const double up = up_at(f, r.ref_lat, r.ref_lon);
      polar_line(up, p, r.ref_len, true_course(r.ref_course));
      polar_line(up, p, r.ref_len, true_course(r.ref_course_rev));
      break;
    }
    case 'C':
      gfx_arc(clamp16(p.row), clamp16(p.col), radius_px(r.ref_len), 0, 0, 0);
      break;
    case 'A': draw_approach(up_at(f, r.ref_lat, r.ref_lon), p); break;
    case 'H': draw_hold(up_at(f, r.ref_lat, r.ref_lon), p); break;
    case 'R':
    case 'I': draw_runways(f); break;
    case 'Y': draw_airway(f); break;
    default: break;
  }
}
