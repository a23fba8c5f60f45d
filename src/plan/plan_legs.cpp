// The planned legs: great-circle distance and course, and the wind triangle for heading
// and ground speed.
#include <cmath>

#include "app/settings.h"
#include "nav/geodesy.h"
#include "plan/flight_plan.h"

namespace {

constexpr double DEFAULT_TAS_KT = 100.0;

}  // namespace

void compute_legs() {
  FlightPlan& p = flight_plan;
  const double tas = settings.planned_tas > 0 ? settings.planned_tas : DEFAULT_TAS_KT;
  const double wind = settings.planned_wind_speed;
  if (p.count < 2) return;
  double total_dist = 0.0;
  double total_time = 0.0;
  for (int k = 1; k < p.count; ++k) {
    FlightPlanEntry& from = p.entries[k - 1];
    const FlightPlanEntry& to = p.entries[k];
    gc_dist_brg(from.lat, from.lon, to.lat, to.lon, from.leg_dist, from.leg_course, NO_DISTANCE_LIMIT_NM);

    const double a = (settings.planned_wind_dir - from.leg_course) / DEG_PER_RAD;
    const double headwind = wind * std::cos(a);
    const double crosswind_ratio = wind * std::sin(a) / tas;
    // When the crosswind is stronger than the airspeed the course cannot be held: the
    // heading is the full crab of 90 degrees into the wind, and the leg gets no ground
    // speed and no time. The same holds for a headwind that leaves no ground speed. The
    // table then shows a ground speed of 0 for the leg, and its time stays out of the
    // totals.
    const bool solvable = std::fabs(crosswind_ratio) <= 1.0;
    const double w = std::asin(solvable ? crosswind_ratio : std::copysign(1.0, crosswind_ratio));
    const double ground_speed = tas * std::cos(w) - headwind;
    const bool flyable = solvable && ground_speed > 0.0;
    from.leg_ground_speed = flyable ? ground_speed : 0.0;
    from.leg_heading = from.leg_course + w * DEG_PER_RAD;
    norm360(from.leg_heading);
    if (from.leg_heading >= 360.0) from.leg_heading -= 360.0;
    from.leg_time = flyable ? from.leg_dist / ground_speed * 60.0 : 0.0;

    total_dist += from.leg_dist;
    total_time += from.leg_time;
    from.cum_dist = total_dist;
    from.cum_time = total_time;
  }
}
