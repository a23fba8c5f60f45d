#include "nav/targets.h"

#include <cstring>

#include "plan/flight_plan.h"

ActiveLeg active_leg{};
InfoWaypoint info_waypoint{};
VnavTarget vnav_target{};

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
