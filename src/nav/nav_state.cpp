#include "nav/nav_state.h"

#include "nav/targets.h"

NavState nav_state{};

void reset_nav_state() {
  nav_state = NavState{};
  active_leg = ActiveLeg{};
  info_waypoint = InfoWaypoint{};
  vnav_target = VnavTarget{};
}
