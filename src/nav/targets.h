// What the pilot is navigating to: the active leg of the CDI, the information waypoint
// and the vertical navigation target.
#pragma once
#include <cstdint>

struct ActiveLeg {
  char from_ident[6];
  char to_ident[6];
  double from_lat, from_lon, to_lat, to_lon;
  std::uint8_t from_type, to_type;
  std::int8_t from_mag_var, to_mag_var;
  std::uint16_t from_rec, to_rec;
  double leg_dist;
  double leg_course;
  double leg_back_course;
  double obs_course;
  std::uint8_t obs_mode;
  double to_dist, to_brg;
  std::uint16_t leg_index;
  std::int16_t from_row, from_col, from_placed;
  std::int16_t to_row, to_col, to_placed;
};

struct InfoWaypoint {
  char info_ident[6];
  double info_lat, info_lon;
  std::uint8_t info_type;
  std::uint16_t info_rec;
  double info_dist;
  double info_radial;
  bool info_fresh;
};

struct VnavTarget {
  bool vnav_active;
  char vnav_mode;
  char vnav_ident[6];
  double vnav_lat, vnav_lon;
  std::uint8_t vnav_type;
  double vnav_target_alt;
  double vnav_offset;
  double vnav_dist;
  bool vnav_fresh;
};

extern ActiveLeg active_leg;
extern InfoWaypoint info_waypoint;
extern VnavTarget vnav_target;

// Moves the active leg along the flight plan by `step` and recomputes it.
void set_active_leg(std::int16_t step);
// Makes the plan's last entry the information waypoint (empty plan: none).
void info_waypoint_from_plan();
// After every change of plan: the active leg starts again at the plan's first leg and
// the destination becomes the information waypoint (an empty plan keeps the one there is).
void plan_changed();
