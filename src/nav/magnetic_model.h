// Magnetic declination from the World Magnetic Model, for records and receiver fixes that
// carry no variation of their own. The editions' coefficients are built into the program
// (wmm_editions.h); nothing is read at run time.
//
// Which edition: the importer evaluates the edition valid at the data's date, so a record
// agrees with the charts of its cycle; the program evaluates the newest edition at its
// clock's date. The program's clock is today, for which the newest edition is NOAA's best
// estimate; a palmtop clock left at an old default date must not pull in an old edition.
//
// Two sign conventions meet here:
// - the model's declination is EAST positive: the angle from true north clockwise to
//   magnetic north (Boston, about 14 degrees west, has declination -14);
// - the system's magnetic variation is WEST positive, whole degrees, magnetic = true +
//   variation (Boston has variation 14), with longitudes west positive as everywhere in
//   the system.
#pragma once

#include "nav/wmm_editions.h"

// The main field in the geodetic frame, nanotesla.
struct MagneticField {
  double north_nt;  // X
  double east_nt;   // Y
  double down_nt;   // Z
};

// The newest edition (WMM2025, valid 2025.0 to 2030.0).
const WmmEdition& newest_wmm_edition();

// The edition whose five years hold the decimal year; the oldest before them, the newest
// after them.
const WmmEdition& wmm_edition_at(double decimal_year);

// The edition's field at a WGS84 geodetic latitude (north positive), longitude (EAST
// positive) and height above the ellipsoid (km), at a decimal year (2025.5 is the start of
// July 2025). The date is used as given: outside the edition's five years its linear
// secular change is extrapolated. Without an edition: the newest.
MagneticField magnetic_field(const WmmEdition& edition, double lat_deg, double lon_east_deg,
                             double height_km, double decimal_year);
MagneticField magnetic_field(double lat_deg, double lon_east_deg, double height_km,
                             double decimal_year);

// Declination in degrees, EAST positive, -180 to 180; arguments as for magnetic_field.
double magnetic_declination_deg(const WmmEdition& edition, double lat_deg, double lon_east_deg,
                                double height_km, double decimal_year);
double magnetic_declination_deg(double lat_deg, double lon_east_deg, double height_km,
                                double decimal_year);

// The system's magnetic variation at sea level on a calendar date: whole degrees, WEST
// positive, rounded to the nearest degree (halves away from zero); longitude WEST
// positive. The date is held to the edition's five years. Without an edition: the newest
// (the program's).
int magnetic_variation_west(const WmmEdition& edition, double lat_deg, double lon_west_deg, int year,
                            int month, int day);
int magnetic_variation_west(double lat_deg, double lon_west_deg, int year, int month, int day);

// The decimal year of the start of a calendar day: year + (day of year - 1) / days in the
// year. A month outside 1 to 12 or a day outside the month is taken as the nearest valid.
double decimal_year_of(int year, int month, int day);
