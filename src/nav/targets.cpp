#include "nav/targets.h"

#include <cstring>

#include "nav/geodesy.h"
#include "plan/flight_plan.h"

ActiveLeg active_leg{};
InfoWaypoint info_waypoint{};
VnavTarget vnav_target{};

namespace {

void copy_ident(char (&to)[6], const char (&from)[6]) {
  std::memcpy(to, from, 5);
  to[5] = '\0';
}

}  // namespace

void set_active_leg(std::int16_t step) {
  ActiveLeg& leg = active_leg;
  const FlightPlan& p = flight_plan;
  leg.obs_mode = 0;
  if (p.count < 2) {
    leg.from_ident[0] = '\0';
    leg.to_ident[0] = '\0';
    return;
  }
  // Signed arithmetic: a step back from the first leg must not wrap round.
  int index = leg.leg_index + step;
  if (step > 0) {
    // Sequencing follows the TO waypoint wherever it now stands in the plan.
    for (int k = 0; k < p.count; ++k) {
      if (leg.to_ident[0] != '\0' && std::strncmp(p.entries[k].ident, leg.to_ident, 5) == 0) {
        index = k + 1;
        break;
      }
    }
  }
  // Held at the last leg; an index left over from a longer plan is held there too.
  if (index >= p.count) index = p.count - 1;
  if (index < 1) index = 1;
  leg.leg_index = static_cast<std::uint16_t>(index);

  const FlightPlanEntry& from = p.entries[index - 1];
  const FlightPlanEntry& to = p.entries[index];
  copy_ident(leg.from_ident, from.ident);
  copy_ident(leg.to_ident, to.ident);
  leg.from_lat = from.lat;
  leg.from_lon = from.lon;
  leg.to_lat = to.lat;
  leg.to_lon = to.lon;
  leg.from_rec = from.wp_index;
  leg.to_rec = to.wp_index;
  // The ends' types and variations go with them, so nothing of an earlier leg stays.
  leg.from_type = from.type;
  leg.to_type = to.type;
  leg.from_mag_var = static_cast<std::int8_t>(from.mag_var);
  leg.to_mag_var = static_cast<std::int8_t>(to.mag_var);

  gc_dist_brg(from.lat, from.lon, to.lat, to.lon, leg.leg_dist, leg.leg_course, NO_DISTANCE_LIMIT_NM);
  double back_dist = 0.0;
  gc_dist_brg(to.lat, to.lon, from.lat, from.lon, back_dist, leg.leg_back_course, NO_DISTANCE_LIMIT_NM);
}

void info_waypoint_from_plan() {
  info_waypoint.info_ident[0] = '\0';
  if (flight_plan.count <= 0) return;
  const FlightPlanEntry& last = flight_plan.entries[flight_plan.count - 1];
  std::memcpy(info_waypoint.info_ident, last.ident, sizeof info_waypoint.info_ident);
  info_waypoint.info_ident[5] = '\0';
  info_waypoint.info_lat = last.lat;
  info_waypoint.info_lon = last.lon;
  info_waypoint.info_rec = last.wp_index;
}

void plan_changed() {
  active_leg.leg_index = 0;
  set_active_leg(1);
  if (flight_plan.count > 0) info_waypoint_from_plan();
}
