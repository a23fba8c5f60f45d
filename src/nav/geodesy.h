// Great-circle distance and bearing, angle normalisation, the table sine and cosine in
// tenths of a degree, and the dead-reckoning step. Pure functions with no state.
//
// Conventions every caller relies on: latitude in degrees, north positive; longitude in
// degrees, WEST positive (east negative); courses and bearings in degrees true, clockwise
// from north; distances in nautical miles.
#pragma once
#include <cstdint>

// Used exactly as written (they are the program's constants, not the exact mathematical
// values), so that every distance and bearing agrees with the rest of the system.
constexpr double DEG_PER_RAD = 57.29578;
constexpr double NM_PER_RAD = 3437.7468;  // 60 x 57.29578

// Entry k is sin(k x 0.1 degree) rounded to five decimals, k = 0 to 900.
constexpr int SIN_TENTHS_SIZE = 901;
extern const float SIN_TENTHS[SIN_TENTHS_SIZE];

// The international foot.
constexpr double FEET_PER_METRE = 1.0 / 0.3048;

// A max_dist_nm beyond any great-circle distance (half the earth is 10,800 nm).
constexpr double NO_DISTANCE_LIMIT_NM = 99999.0;

// Great-circle distance (nm) from point 1 to point 2 and the initial true bearing (0 to
// under 360) from point 1 towards point 2. Returns 1 with both written; 0 when the
// distance exceeds max_dist_nm (then only dist_nm is written). Identical points give 0
// and 0. Points on one latitude or one meridian are taken as they are, at any distance:
// moving one of them apart to dodge the formula's special cases would turn the bearing of
// a nearby point by many degrees.
int gc_dist_brg(double lat1, double lon1, double lat2, double lon2, double& dist_nm,
                double& brg_deg, double max_dist_nm);

// Brings an angle into 0 to 360 by one correction: -30 becomes 330, 370 becomes 10, 360
// stays 360, -400 becomes -40. Inputs are expected within -360 to 720.
void norm360(double& angle_deg);

// Distance and initial true course by the haversine and atan2 forms (same sphere, exact
// radians). The haversine distance keeps its precision down to a few feet, where the law
// of cosines of gc_dist_brg loses digits: for short baselines such as a measured ground
// track or a map offset. Longitudes west positive; the course is 0 for coincident points.
void haversine_dist_brg(double lat1, double lon1, double lat2, double lon2, double& dist_nm,
                        double& brg_deg);

// Table sine and cosine of an angle in tenths of a degree, 0 to 3600.
float sin_tenths(std::int16_t angle_tenths);
float cos_tenths(std::int16_t angle_tenths);

// Mode 'D': moves (lat, lon) by dist_nm along the true course_deg with a flat-earth step
// whose longitude scale is the cosine of the new latitude, and writes the new point back.
// Mode 'T' is the demonstration step of the navigation update, which keeps the
// demonstration position, clock and speed in the navigation state; it moves that position
// with mode 'D'. This pure function does not hold that state, so any mode other than 'D'
// leaves the point unchanged.
void dead_reckon(char mode, double& lat, double& lon, double dist_nm, double course_deg);
