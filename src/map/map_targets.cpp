#include "map/map_targets.h"

#include <cstring>

#include "map/declutter.h"
#include "map/display_state.h"
#include "map/map_view.h"
#include "nav/geodesy.h"
#include "nav/targets.h"
#include "plan/flight_plan.h"

namespace {

void copy_ident(char (&to)[6], const char* from) {
  int k = 0;
  for (; k < 5 && from[k]; ++k) to[k] = from[k];
  for (; k < 5; ++k) to[k] = ' ';
  to[5] = '\0';
}

void add(MapTarget (&targets)[MAP_TARGETS_MAX], int& n, TargetKind kind, const char* ident, double lat,
         double lon, std::uint8_t type, int plan_index = 0) {
  MapTarget& t = targets[n++];
  t.kind = kind;
  t.plan_index = plan_index;
  copy_ident(t.ident, ident);
  t.lat = lat;
  t.lon = lon;
  t.type = type;
}

void add_plan_entries(MapTarget (&targets)[MAP_TARGETS_MAX], int& n) {
  if (!declutter_on(declutter_bit::FLIGHT_PLAN)) return;
  for (int k = 0; k < flight_plan.count && k < PLAN_LIMIT; ++k) {
    const FlightPlanEntry& e = flight_plan.entries[k];
    add(targets, n, TargetKind::plan_entry, e.ident, e.lat, e.lon, e.type, k);
  }
}

}  // namespace

int map_targets(bool plan_entries_first, MapTarget (&targets)[MAP_TARGETS_MAX]) {
  int n = 0;
  if (plan_entries_first) add_plan_entries(targets, n);
  // An airway line has no reference waypoint.
  const RefLine& r = ref_line;
  if (r.ref_type != ' ' && r.ref_type != 'Y')
    add(targets, n, TargetKind::ref_waypoint, r.ref_ident, r.ref_lat, r.ref_lon, r.ref_wp_type);
  const VnavTarget& v = vnav_target;
  if (v.vnav_active) add(targets, n, TargetKind::vnav, v.vnav_ident, v.vnav_lat, v.vnav_lon, v.vnav_type);
  const InfoWaypoint& i = info_waypoint;
  if (i.info_ident[0]) add(targets, n, TargetKind::info, i.info_ident, i.info_lat, i.info_lon, i.info_type);
  const ActiveLeg& leg = active_leg;
  if (leg.from_ident[0])
    add(targets, n, TargetKind::cdi_from, leg.from_ident, leg.from_lat, leg.from_lon, leg.from_type);
  if (leg.to_ident[0]) add(targets, n, TargetKind::cdi_to, leg.to_ident, leg.to_lat, leg.to_lon, leg.to_type);
  if (!plan_entries_first) add_plan_entries(targets, n);
  return n;
}

void record_target(const MapTarget& target, const TargetPlacement& p) {
  const std::int16_t row = screen_coord(p.row);
  const std::int16_t col = screen_coord(p.col);
  switch (target.kind) {
    case TargetKind::plan_entry: {
      FlightPlanEntry& e = flight_plan.entries[target.plan_index];
      e.cum_dist = p.dist_nm;
      e.map_x = row;
      e.map_y = col;
      e.map_placed = 1;
      break;
    }
    case TargetKind::ref_waypoint:
      ref_line.ref_dist = p.dist_nm;
      ref_line.ref_brg = p.brg_deg;
      ref_line.ref_y = row;
      ref_line.ref_x = col;
      ref_line.ref_wp_placed = 1;
      break;
    case TargetKind::vnav:
      vnav_target.vnav_dist = p.dist_nm;
      vnav_target.vnav_fresh = true;
      break;
    case TargetKind::info:
      info_waypoint.info_dist = p.dist_nm;
      info_waypoint.info_radial = p.brg_deg;
      info_waypoint.info_fresh = true;
      break;
    case TargetKind::cdi_from:
      active_leg.from_row = row;
      active_leg.from_col = col;
      active_leg.from_placed = 1;
      break;
    case TargetKind::cdi_to:
      active_leg.to_dist = p.dist_nm;
      active_leg.to_brg = p.brg_deg;
      active_leg.to_row = row;
      active_leg.to_col = col;
      active_leg.to_placed = 1;
      break;
  }
}

bool target_placed(const MapTarget& target) {
  switch (target.kind) {
    case TargetKind::plan_entry: return flight_plan.entries[target.plan_index].map_placed != 0;
    case TargetKind::ref_waypoint: return ref_line.ref_wp_placed != 0;
    case TargetKind::vnav: return vnav_target.vnav_fresh;
    case TargetKind::info: return info_waypoint.info_fresh;
    case TargetKind::cdi_from: return active_leg.from_placed != 0;
    case TargetKind::cdi_to: return active_leg.to_placed != 0;
  }
  return false;
}

void keep_plan_distances(double lat, double lon) {
  if (declutter_on(declutter_bit::FLIGHT_PLAN)) return;  // the passes placed them
  for (int k = 0; k < flight_plan.count && k < PLAN_LIMIT; ++k) {
    FlightPlanEntry& e = flight_plan.entries[k];
    double brg = 0.0;
    gc_dist_brg(lat, lon, e.lat, e.lon, e.cum_dist, brg, 99999);
  }
}

void clear_target_marks() {
  for (FlightPlanEntry& e : flight_plan.entries) e.map_placed = 0;
  ref_line.ref_wp_placed = 0;
  vnav_target.vnav_fresh = false;
  info_waypoint.info_fresh = false;
  active_leg.from_placed = 0;
  active_leg.to_placed = 0;
}

TargetPlacement place_point(int row0, int col0, double lat, double lon, double track, double wp_lat,
                            double wp_lon) {
  TargetPlacement p{};
  gc_dist_brg(lat, lon, wp_lat, wp_lon, p.dist_nm, p.brg_deg, 99999);
  const ScreenOffset offset = polar_to_screen(p.dist_nm, p.brg_deg, track);
  p.row = row0 + offset.drow;
  p.col = col0 + offset.dcol;
  return p;
}
