// Great-circle distance and bearing, angle normalisation and the dead-reckoning step.
// The great-circle formulas are the spherical law of cosines for the central angle and
// for the initial course (Bowditch, American Practical Navigator, great-circle sailing).
#include "nav/geodesy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Rounding can carry a cosine a hair outside -1 to 1 for nearly coincident or nearly
// antipodal points; clamping keeps the arccosine finite (0 or 180 degrees there).
double clamp_unit(double cosine) { return std::clamp(cosine, -1.0, 1.0); }

}  // namespace

int gc_dist_brg(double lat1, double lon1, double lat2, double lon2, double& dist_nm,
                double& brg_deg, double max_dist_nm) {
  if (lat1 == lat2 && lon1 == lon2) {
    dist_nm = 0.0;
    brg_deg = 0.0;
    return 1;
  }
  const bool starts_at_pole = lat1 == 90.0 || lat1 == -90.0;
  if (lat1 == lat2) lat1 += COINCIDENT_NUDGE;
  if (lon1 == lon2) lon1 += COINCIDENT_NUDGE;

  const double phi1 = lat1 / DEG_PER_RAD;
  const double phi2 = lat2 / DEG_PER_RAD;
  const double dlon = lon2 / DEG_PER_RAD - lon1 / DEG_PER_RAD;

  const double central =
      std::acos(clamp_unit(std::cos(phi1) * std::cos(phi2) * std::cos(dlon) +
                           std::sin(phi1) * std::sin(phi2)));
  dist_nm = central * NM_PER_RAD;
  if (dist_nm > max_dist_nm) return 0;

  // From a pole every direction leads the same way: due south from the north pole, due
  // north from the south pole. The course formula would divide by cos(lat1), which is
  // nearly zero there, and give an arbitrary value.
  if (starts_at_pole) {
    brg_deg = lat1 > 0.0 ? 180.0 : 0.0;
    return 1;
  }

  // Exactly antipodal points (sin of the central angle zero): every great circle through
  // the start reaches the destination; take due north.
  const double denominator = std::sin(central) * std::cos(phi1);
  const double cosine =
      denominator != 0.0
          ? (std::sin(phi2) - std::cos(central) * std::sin(phi1)) / denominator
          : 1.0;
  const double b_deg = std::acos(clamp_unit(cosine)) * DEG_PER_RAD;

  // West-positive longitudes: a destination to the east has lon2 - lon1 < 0.
  brg_deg = std::sin(dlon) < 0.0 ? b_deg : 360.0 - b_deg;
  return 1;
}

void norm360(double& angle_deg) {
  if (angle_deg < 0.0) {
    angle_deg += 360.0;
  } else if (angle_deg > 360.0) {
    angle_deg -= 360.0;
  }
}

void dead_reckon(char mode, double& lat, double& lon, double dist_nm, double course_deg) {
  if (mode != 'D') return;

  // The course is taken per quadrant so that the cardinal courses come out exact: on
  // course 90 the latitude does not change at all, and 360 is the same as 0.
  double course = std::fmod(course_deg, 360.0);
  if (course < 0.0) course += 360.0;
  if (course >= 360.0) course = 0.0;
  const int quadrant = std::min(3, static_cast<int>(course / 90.0));
  const double q = (course - 90.0 * quadrant) / DEG_PER_RAD;
  const double sin_q = std::sin(q);
  const double cos_q = std::cos(q);
  double sin_course = sin_q;
  double cos_course = cos_q;
  switch (quadrant) {
    case 1:
      sin_course = cos_q;
      cos_course = -sin_q;
      break;
    case 2:
      sin_course = -sin_q;
      cos_course = -cos_q;
      break;
    case 3:
      sin_course = -cos_q;
      cos_course = sin_q;
      break;
    default:
      break;
  }

  const double new_lat = lat + dist_nm * cos_course / 60.0;
  // At a pole all longitudes are one point and the step has no longitude scale: the
  // longitude is kept as it was.
  if (std::fabs(new_lat) < 90.0) {
    lon -= dist_nm * sin_course / (60.0 * std::cos(new_lat / DEG_PER_RAD));
  }
  lat = new_lat;
}

void haversine_dist_brg(double lat1, double lon1, double lat2, double lon2, double& dist_nm,
                        double& brg_deg) {
  constexpr double RAD = std::numbers::pi / 180.0;
  const double phi1 = lat1 * RAD;
  const double phi2 = lat2 * RAD;
  const double dphi = phi2 - phi1;
  const double east = (lon1 - lon2) * RAD;  // longitudes are west positive
  const double h = std::sin(dphi / 2) * std::sin(dphi / 2) +
                   std::cos(phi1) * std::cos(phi2) * std::sin(east / 2) * std::sin(east / 2);
  dist_nm = 2.0 * std::atan2(std::sqrt(h), std::sqrt(std::fmax(0.0, 1.0 - h))) * NM_PER_RAD;
  brg_deg = 0.0;
  if (dist_nm == 0.0) return;
  const double y = std::sin(east) * std::cos(phi2);
  const double x = std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(east);
  brg_deg = std::fmod(std::atan2(y, x) / RAD, 360.0);
  if (brg_deg < 0.0) brg_deg += 360.0;
}
