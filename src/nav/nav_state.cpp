#include "nav/nav_state.h"

#include "nav/geodesy.h"
#include "nav/targets.h"

NavState nav_state{};

void reset_nav_state() {
  nav_state = NavState{};
  active_leg = ActiveLeg{};
  info_waypoint = InfoWaypoint{};
  vnav_target = VnavTarget{};
}

double magnetic(double true_deg) {
  double m = true_deg + nav_state.mag_var;
  norm360(m);
  return m;
}

double true_course(double magnetic_deg) {
  double t = magnetic_deg - nav_state.mag_var;
  norm360(t);
  return t;
}
