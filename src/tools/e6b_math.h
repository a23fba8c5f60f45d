// The flight computer's formulas: standard-atmosphere density altitude, true airspeed and
// Mach number from calibrated airspeed, the wind triangle, time, fuel and runway wind.
// Pure functions; the E6B screens read their inputs and show their results.
//
// A formula that leaves its domain (an altitude at or above the top of the model
// atmosphere, a negative number under a fractional power or a square root) gives no value
// (nullopt), never NaN or infinity.
#pragma once
#include <optional>

// Pressure altitude (ft) from the indicated altitude in hundreds of feet and the
// altimeter setting in hundredths of an inch of mercury (3012 is 30.12 inHg).
double pressure_altitude_ft(double indicated_alt_hundreds, double altimeter_hundredths);

// Density altitude (ft) for a pressure altitude and the outside air temperature (deg C).
// No value above 145,300 ft, where the atmosphere model ends.
std::optional<double> density_altitude_ft(double pressure_alt_ft, double temp_c);

struct Airspeed {
  double tas_kt;
  double mach;
};
// True airspeed and Mach number from calibrated airspeed (compressible flow), the
// pressure altitude and the indicated temperature (deg C, taken as total air
// temperature). No value at or above 145,686 ft or below absolute zero.
std::optional<Airspeed> true_airspeed(double cas_kt, double pressure_alt_ft, double temp_c);

struct Wind {
  double speed_kt;
  double from_deg;  // degrees true, 0 to 360; 0 for a calm (speed below half a knot)
};
// The wind that makes an aircraft flying true_heading_deg at tas_kt make good
// true_course_deg at gs_kt.
Wind wind_from_triangle(double true_heading_deg, double true_course_deg, double tas_kt,
                        double gs_kt);

struct GroundTrack {
  double gs_kt;
  double mag_course_deg;  // 0 to 360
};
// Ground speed and magnetic course made good from the position (lat0, lon0) to
// (lat1, lon1) in elapsed_s seconds; mag_var is in whole degrees, west positive. No
// time elapsed gives a ground speed of 0.
GroundTrack measured_ground_track(double lat0, double lon0, double lat1, double lon1,
                                  double elapsed_s, int mag_var);

struct HoursMinutes {
  int hours;
  int minutes;
};
// Time en route for a distance at a ground speed, minutes truncated; no value for a
// ground speed not above 0.
std::optional<HoursMinutes> enroute_time(double distance_nm, double gs_kt);
// The time of day (hours 0 to 23) reached from the start time "hhmm" after `enroute`.
// An empty start time counts as 00:00.
HoursMinutes arrival_time(const char* start_hhmm, HoursMinutes enroute);

// Hours in a time "hhmm" (an empty text is 0).
double hours_of(const char* hhmm);
// Fuel burned in `hours` at a rate typed in tenths (085 is 8.5 per hour).
double fuel_burn(double rate_tenths_per_hour, double hours);

struct RunwayWind {
  double headwind_kt;   // a magnitude: a tailwind shows as a headwind value
  double crosswind_kt;  // a magnitude, from either side
};
RunwayWind runway_wind(double wind_from_deg, double wind_speed_kt, double runway_heading_deg);
