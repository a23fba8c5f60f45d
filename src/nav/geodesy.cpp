// Great-circle distance and bearing, angle normalisation and the dead-reckoning step.
// The central angle is the spherical law of cosines (Bowditch, American Practical
// Navigator, great-circle sailing); the initial course is its atan2 form, which needs no
// special case where the points share a latitude or a meridian or lie close together.
#include "nav/geodesy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Rounding can carry a cosine a hair outside -1 to 1 for nearly coincident or nearly
// antipodal points; clamping keeps the arccosine finite (0 or 180 degrees there).
double clamp_unit(double cosine) { return std::clamp(cosine, -1.0, 1.0); }

// The sines and cosines of both latitudes and of the longitude difference east of point 1,
// each taken once for the distance and the course.
struct PairTrig {
  double sin_phi1, cos_phi1, sin_phi2, cos_phi2, sin_east, cos_east;
};

PairTrig pair_trig(double phi1, double phi2, double east_rad) {
  return {std::sin(phi1), std::cos(phi1), std::sin(phi2),
          std::cos(phi2), std::sin(east_rad), std::cos(east_rad)};
}

// Initial course from point 1 towards point 2 in degrees, 0 to under 360; deg_per_rad is
// the conversion the radians were made with.
double initial_course_deg(const PairTrig& t, double deg_per_rad) {
  const double y = t.sin_east * t.cos_phi2;
  const double x = t.cos_phi1 * t.sin_phi2 - t.sin_phi1 * t.cos_phi2 * t.cos_east;
  double deg = std::atan2(y, x) * deg_per_rad;
  if (deg < 0.0) deg += 360.0;
  return deg < 360.0 ? deg : 0.0;
}

}  // namespace

int gc_dist_brg(double lat1, double lon1, double lat2, double lon2, double& dist_nm,
                double& brg_deg, double max_dist_nm) {
  if (lat1 == lat2 && lon1 == lon2) {
    dist_nm = 0.0;
    brg_deg = 0.0;
    return 1;
  }
  const bool starts_at_pole = lat1 == 90.0 || lat1 == -90.0;

  // Longitudes are west positive: east of point 1 is lon1 - lon2.
  const PairTrig t =
      pair_trig(lat1 / DEG_PER_RAD, lat2 / DEG_PER_RAD, lon1 / DEG_PER_RAD - lon2 / DEG_PER_RAD);

  const double central =
      std::acos(clamp_unit(t.cos_phi1 * t.cos_phi2 * t.cos_east + t.sin_phi1 * t.sin_phi2));
  dist_nm = central * NM_PER_RAD;
  if (dist_nm > max_dist_nm) return 0;

  // From a pole every direction leads the same way: due south from the north pole, due
  // north from the south pole. The course formula would take the direction from the
  // longitude given for the pole, which is arbitrary.
  if (starts_at_pole) {
    brg_deg = lat1 > 0.0 ? 180.0 : 0.0;
    return 1;
  }
  brg_deg = initial_course_deg(t, DEG_PER_RAD);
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
  brg_deg = initial_course_deg(pair_trig(phi1, phi2, east), 1.0 / RAD);
}
