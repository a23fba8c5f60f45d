// The two passes of a map frame over the point features: the cells of the view, then the
// targets that map.db did not hold.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/settings.h"
#include "map/airspace.h"
#include "map/gfx/gfx.h"
#include "map/held_file.h"
#include "map/map_data.h"
#include "map/map_targets.h"
#include "map/map_view.h"
#include "map/pending_command.h"
#include "db/map_cells.h"
#include "nav/geodesy.h"
#include "nav/nav_state.h"
#include "nav/nav_update.h"
#include "ui/screen.h"

bool map_pass_plan_view = false;

namespace {

constexpr double SUA_MIN_SCALE_NM = 10.0;  // airspace is loaded and drawn from this scale up

// What one pass draws from: the aircraft's screen point and position, the track at the
// top, the targets shown and the nearest airport so far.
struct Pass {
  int row0, col0;
  double lat, lon, track;
  MapTarget targets[MAP_TARGETS_MAX];
  int target_count;
  double best;
};

TargetPlacement place(const Pass& pass, double lat, double lon) {
  return place_point(pass.row0, pass.col0, pass.lat, pass.lon, pass.track, lat, lon);
}

// Draws the cell's features; false when a command became pending.
bool draw_cell(std::uint16_t lat_cell, std::uint16_t lon_cell, Pass& pass) {
  // Each feature where it is: its offset turned by the up bearing at the corner it is
  // placed from.
  const PolarReference corner = polar_reference(pass.lat, pass.lon, pass.track, cell_corner_lat_deg(lat_cell),
                                                cell_corner_lon_deg(lon_cell));
  const MapCellEntry cell = map_cache.directory[find_cell(cell_key(lat_cell, lon_cell))];
  for (int k = 0; k < cell.count; ++k) {
    if (command_pending()) return false;
    const MapRecord& record = map_cache.records[cell.offset + k];
    if (record.type == MAP_SUA_REFERENCE) {
      if (settings.map_scale >= SUA_MIN_SCALE_NM) sua_load(record.ident, nullptr);
      continue;
    }
    bool special = false;
    int row = 0;
    int col = 0;
    for (int t = 0; t < pass.target_count; ++t) {
      const MapTarget& target = pass.targets[t];
      if (std::memcmp(record.ident, target.ident, 5) != 0) continue;
      const TargetPlacement p = place(pass, target.lat, target.lon);
      record_target(target, p);
      special = true;
      row = p.row;  // the feature is drawn where the last match puts it
      col = p.col;
    }
    if (!special) {
      const ScreenOffset offset = polar_reference_offset(corner, record.dist, record.brg);
      row = pass.row0 + offset.drow;
      col = pass.col0 + offset.dcol;
    }
    draw_map_point(pass.row0, pass.col0, row, col, record.type, record.ident, pass.best, special);
  }
  return true;
}

// Longitude cells from `from` down to `to`.
struct LonCellRange {
  int from, to;
};

// The view box's longitudes run on from the aircraft's, past -180 or 180 degrees near the
// 180th meridian (and the demonstration aircraft's own longitude runs on as it flies).
// The cells walked are those of the longitudes brought back into -180 to 180: west (the
// box's maximum) first, then across the meridian; a box as wide as the world (at a pole)
// walks every cell once. Returns the number of ranges.
int lon_cell_ranges(std::int32_t min_units, std::int32_t max_units, LonCellRange ranges[2]) {
  constexpr std::int32_t HALF_TURN = 180 * 36000;
  constexpr std::int32_t TURN = 2 * HALF_TURN;
  const int east_end = lon_cell_of(-HALF_TURN);
  const int west_end = lon_cell_of(HALF_TURN) - 1;  // the cell past it is the next row's first
  if (static_cast<std::int64_t>(max_units) - min_units >= TURN) {
    ranges[0] = {west_end, east_end};
    return 1;
  }
  const std::int32_t shift = static_cast<std::int32_t>(
      (std::floor((static_cast<double>(max_units) + HALF_TURN) / TURN)) * TURN);
  max_units -= shift;
  min_units -= shift;
  if (min_units >= -HALF_TURN) {
    ranges[0] = {lon_cell_of(max_units), lon_cell_of(min_units)};
    return 1;
  }
  ranges[0] = {lon_cell_of(max_units), east_end};
  ranges[1] = {west_end, lon_cell_of(min_units + TURN)};
  return 2;
}

}  // namespace

void map_data_pass(int row0, int col0, double lat, double lon, double track, int mag_var) {
  if (!map_cache.directory) return;
  look_at_held_files();  // a file changed since the last frame is read afresh
  Pass pass{row0, col0, lat, lon, track, {}, 0, 100000.0};
  pass.target_count = map_targets(false, pass.targets);
  const int max_lat_cell = lat_cell_of(map_view.view_max_lat);
  const int min_lat_cell = lat_cell_of(map_view.view_min_lat);
  LonCellRange lon_ranges[2];
  const int lon_range_count = lon_cell_ranges(map_view.view_min_lon, map_view.view_max_lon, lon_ranges);
  if (settings.map_scale >= SUA_MIN_SCALE_NM) sua_frame_begin(row0, col0, lat, lon, track);
  for (int lat_cell = max_lat_cell; lat_cell >= min_lat_cell; --lat_cell) {
    if (map_pass_plan_view) {
      char progress[8];
      std::snprintf(progress, sizeof progress, "%3d", lat_cell - min_lat_cell);
      set_cursor(0, 0);
      print_text(progress);
    }
    for (int r = 0; r < lon_range_count; ++r)
      for (int lon_cell = lon_ranges[r].from; lon_cell >= lon_ranges[r].to; --lon_cell)
        if (!draw_cell(static_cast<std::uint16_t>(lat_cell), static_cast<std::uint16_t>(lon_cell), pass)) return;
  }
  if (settings.map_scale >= SUA_MIN_SCALE_NM) draw_sua(row0, col0, lat, lon, track, mag_var);
}

void place_special_points(int row0, int col0, double lat, double lon, double track, int /*mag_var*/) {
  Pass pass{row0, col0, lat, lon, track, {}, 0, 999999.9};
  pass.target_count = map_targets(true, pass.targets);
  // Idents drawn so far, 5 characters each: a waypoint that is two targets is drawn once.
  char drawn[MAP_TARGETS_MAX * 5 + 1] = "";
  int drawn_len = 0;
  for (int t = 0; t < pass.target_count; ++t) {
    const MapTarget& target = pass.targets[t];
    if (target_placed(target)) continue;
    const TargetPlacement p = place(pass, target.lat, target.lon);
    bool already = std::strncmp(target.ident, "     ", 5) == 0;
    for (int k = 0; k < drawn_len && !already; k += 5) already = std::memcmp(&drawn[k], target.ident, 5) == 0;
    if (!already) draw_map_point(row0, col0, p.row, p.col, target.type, target.ident, pass.best, true);
    record_target(target, p);
    std::memcpy(&drawn[drawn_len], target.ident, 5);
    drawn_len += 5;
  }
}

void find_nearest_airport() {
  const ClipWindow saved_clip = clip_window;
  gfx_set_clip(gfx_map_window());
  const double saved_scale = settings.map_scale;
  set_scale(EVENT_MAP_SCALE);
  clear_target_marks();
  compute_view_box();
  const MapGeometry& g = map_geometry();
  const NavState& n = nav_state;
  map_data_pass(g.aircraft_row, g.aircraft_col, n.lat, n.lon, n.map_track, n.mag_var);
  set_scale(saved_scale);
  gfx_set_clip(saved_clip);
  const ClipWindow map = gfx_map_window();
  gfx_clear_rect(map.clip_top, map.clip_left, map.clip_bottom, map.clip_right);
}
