// Distances and bearings for building the records. Map and airspace offsets use the
// program's sphere (NM_PER_RAD nautical miles per radian, 60 nm per degree of latitude),
// computed with the haversine and atan2 forms, which stay exact for the short offsets.
// Runway lengths and headings use the WGS84 ellipsoid over the few kilometres of a runway.
#pragma once
#include "lat_lon.h"

namespace crvdb {

struct DistBrg {
  double dist_nm = 0.0;
  double brg_deg = 0.0;  // initial true bearing, 0 to 360; 0 for coincident points
};

DistBrg sphere_dist_brg(const LatLon& from, const LatLon& to);
inline double sphere_dist_nm(const LatLon& a, const LatLon& b) { return sphere_dist_brg(a, b).dist_nm; }

// The point dist_nm from `from` along the true bearing brg_deg, on the same sphere.
LatLon sphere_destination(const LatLon& from, double brg_deg, double dist_nm);

struct RunwayGeometry {
  double length_ft = 0.0;
  double heading_deg = 0.0;  // true, from end a towards end b, 0 to 360
};

// Threshold to threshold on the ellipsoid, by the local meridian and prime-vertical radii
// at the mid-latitude (under a centimetre off over a few kilometres).
RunwayGeometry runway_geometry(const LatLon& a, const LatLon& b);

// Rounds a bearing to whole tenths in 0 to 3599.
int bearing_tenths(double brg_deg);

}  // namespace crvdb
