// Magnetic declination from the World Magnetic Model WMM2025 (epoch 2025.0, valid 2025.0
// to 2030.0), for records and receiver fixes that carry no variation of their own. The
// model's coefficients are built into the program; nothing is read at run time.
//
// Two sign conventions meet here:
// - the model's declination is EAST positive: the angle from true north clockwise to
//   magnetic north (Boston, about 14 degrees west, has declination -14);
// - the system's magnetic variation is WEST positive, whole degrees, magnetic = true +
//   variation (Boston has variation 14), with longitudes west positive as everywhere in
//   the system.
#pragma once

constexpr double WMM_EPOCH_YEAR = 2025.0;
constexpr double WMM_VALID_UNTIL_YEAR = 2030.0;

// The main field in the geodetic frame, nanotesla.
struct MagneticField {
  double north_nt;  // X
  double east_nt;   // Y
  double down_nt;   // Z
};

// The model's field at a WGS84 geodetic latitude (north positive), longitude (EAST
// positive) and height above the ellipsoid (km), at a decimal year (2025.5 is the start of
// July 2025). The date is used as given: outside 2025.0 to 2030.0 the model's linear
// secular change is extrapolated.
MagneticField magnetic_field(double lat_deg, double lon_east_deg, double height_km,
                             double decimal_year);

// Declination in degrees, EAST positive, -180 to 180; arguments as for magnetic_field.
double magnetic_declination_deg(double lat_deg, double lon_east_deg, double height_km,
                                double decimal_year);

// The system's magnetic variation at sea level on a calendar date: whole degrees, WEST
// positive, rounded to the nearest degree (halves away from zero); longitude WEST
// positive.
int magnetic_variation_west(double lat_deg, double lon_west_deg, int year, int month, int day);

// The decimal year of the start of a calendar day: year + (day of year - 1) / days in the
// year. A month outside 1 to 12 or a day outside the month is taken as the nearest valid.
double decimal_year_of(int year, int month, int day);
