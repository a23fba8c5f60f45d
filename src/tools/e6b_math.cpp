// Density altitude and the pressure ratio follow the standard atmosphere of the
// troposphere (pressure ratio (1 - h / 145,442 ft)^5.2559 in ICAO terms; here with the
// rounded constants the flight computer has always used, which agree within a few feet).
// Calibrated to true airspeed is the subsonic compressible-flow pitot relation (St Venant)
// with the speed of sound from the static air temperature.
#include "tools/e6b_math.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "nav/geodesy.h"

namespace {

constexpr double DENSITY_TOP_FT = 145300;   // where 1 - h / top reaches 0
constexpr double PRESSURE_TOP_FT = 145686;
constexpr double SEA_LEVEL_PSF = 2116.22;   // standard pressure, pounds per square foot
constexpr double SEA_LEVEL_SOUND_KT = 661.5;
constexpr double KELVIN = 273.15;
constexpr double CALM_KT = 0.5;  // shows as 0 kt: its direction means nothing

std::optional<double> if_finite(double value) {
  return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// The number in `count` characters of `text` from `start` (0 past its end).
int number_at(const char* text, std::size_t start, std::size_t count) {
  char digits[8] = {};
  const std::size_t length = std::strlen(text);
  if (start < length) std::memcpy(digits, text + start, std::min(length - start, count));
  return std::atoi(digits);
}

}  // namespace

double pressure_altitude_ft(double indicated_alt_hundreds, double altimeter_hundredths) {
  return (29.92 - altimeter_hundredths / 100) * 1000 + indicated_alt_hundreds * 100;
}

std::optional<double> density_altitude_ft(double pressure_alt_ft, double temp_c) {
  const double base = 1 - pressure_alt_ft / DENSITY_TOP_FT;
  const double rankine = temp_c * 1.8 + 32 + 459.4;
  if (base < 0 || rankine <= 0) return std::nullopt;
  const double pressure_ratio = std::pow(base, 5.255);
  const double r = std::pow(518.4 / rankine * pressure_ratio, 0.235);
  return if_finite((1 - r) * DENSITY_TOP_FT);
}

std::optional<Airspeed> true_airspeed(double cas_kt, double pressure_alt_ft, double temp_c) {
  const double base = 1 - pressure_alt_ft / PRESSURE_TOP_FT;
  if (base <= 0) return std::nullopt;  // no static pressure left to divide by
  const double static_psf = SEA_LEVEL_PSF * std::pow(base, 5.2648);
  const double speed_ratio = cas_kt / SEA_LEVEL_SOUND_KT;
  const double impact_psf =
      SEA_LEVEL_PSF * (std::pow(1 + 0.2 * speed_ratio * speed_ratio, 3.5) - 1);
  // Rounding can leave the term a hair below 0 at very low speeds.
  const double mach =
      std::sqrt(std::max(0.0, 5 * std::pow(impact_psf / static_psf + 1, 0.2857) - 5));
  const double static_kelvin = (temp_c + KELVIN) / (1 + 0.2 * mach * mach);
  if (static_kelvin <= 0) return std::nullopt;
  const double sound_kt = 38.9793 * std::sqrt(static_kelvin);
  const Airspeed result{mach * sound_kt, mach};
  if (!std::isfinite(result.tas_kt) || !std::isfinite(result.mach)) return std::nullopt;
  return result;
}

Wind wind_from_triangle(double true_heading_deg, double true_course_deg, double tas_kt,
                        double gs_kt) {
  const double d = (true_heading_deg - true_course_deg) / DEG_PER_RAD;
  const double along = tas_kt * std::cos(d) - gs_kt;  // the wind's component on the nose
  const double across = tas_kt * std::sin(d);          // and from the right
  Wind wind{std::sqrt(along * along + across * across), 0};
  if (wind.speed_kt < CALM_KT) return wind;
  const double offset_deg = std::asin(std::clamp(across / wind.speed_kt, -1.0, 1.0)) * DEG_PER_RAD;
  wind.from_deg =
      along >= 0 ? true_course_deg + offset_deg : true_course_deg + 180 - offset_deg;
  norm360(wind.from_deg);
  return wind;
}

// The ten seconds' baseline is a few tenths of a mile: the measurement takes the haversine
// form, which keeps its digits over so short a distance.
GroundTrack measured_ground_track(double lat0, double lon0, double lat1, double lon1,
                                  double elapsed_s, int mag_var) {
  double dist_nm = 0, course_deg = 0;
  haversine_dist_brg(lat0, lon0, lat1, lon1, dist_nm, course_deg);
  GroundTrack track{elapsed_s > 0 ? dist_nm / elapsed_s * 3600 : 0, course_deg + mag_var};
  norm360(track.mag_course_deg);
  return track;
}

std::optional<HoursMinutes> enroute_time(double distance_nm, double gs_kt) {
  if (!(gs_kt > 0)) return std::nullopt;
  // Whole minutes from one division: the typed distance and speed are whole numbers, so
  // the quotient is exact whenever it is a whole number. The fractional hour times 60
  // loses a minute to rounding (115 nm at 100 kt would give 1:08 instead of 1:09).
  const double minutes = std::floor(distance_nm * 60 / gs_kt);
  if (!std::isfinite(minutes) || minutes < 0 || minutes > 1e6) return std::nullopt;
  const int total = static_cast<int>(minutes);
  return HoursMinutes{total / 60, total % 60};
}

HoursMinutes arrival_time(const char* start_hhmm, HoursMinutes enroute) {
  int minutes = number_at(start_hhmm, 2, 2) + enroute.minutes;
  const int hours = number_at(start_hhmm, 0, 2) + enroute.hours + minutes / 60;
  minutes %= 60;
  return {hours % 24, minutes};
}

double hours_of(const char* hhmm) { return number_at(hhmm, 0, 2) + number_at(hhmm, 2, 2) / 60.0; }

double fuel_burn(double rate_tenths_per_hour, double hours) {
  return rate_tenths_per_hour * hours / 10;
}

RunwayWind runway_wind(double wind_from_deg, double wind_speed_kt, double runway_heading_deg) {
  double angle_deg = std::fabs(wind_from_deg - runway_heading_deg);
  norm360(angle_deg);
  const double angle = angle_deg / DEG_PER_RAD;
  return {std::fabs(std::cos(angle)) * wind_speed_kt, std::fabs(std::sin(angle)) * wind_speed_kt};
}
