// The World Magnetic Model evaluation: the spherical-harmonic main field of degree and
// order 12, as the WMM technical report gives it (NOAA NCEI and BGS, "The US/UK World
// Magnetic Model for 2025-2030", section on the equations), the same for every edition:
// 1. geodetic WGS84 latitude and height to geocentric spherical latitude and radius;
// 2. the Gauss coefficients at the date, g(t) = g + (t - epoch) * g_dot (h alike);
// 3. the field from Schmidt semi-normalised associated Legendre functions of the
//    geocentric latitude;
// 4. rotated back into the geodetic north, east and down frame.
#include "nav/magnetic_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int MAX_DEGREE = 12;
constexpr double WGS84_A_KM = 6378.137;
constexpr double WGS84_F = 1.0 / 298.257223563;
constexpr double WGS84_E2 = WGS84_F * (2.0 - WGS84_F);  // first eccentricity squared
constexpr double REFERENCE_RADIUS_KM = 6371.2;          // the model's geomagnetic radius
constexpr double RAD_PER_DEG = std::numbers::pi / 180.0;

using LegendreTable = double[MAX_DEGREE + 1][MAX_DEGREE + 1];

// Schmidt semi-normalised P(n, m) of cos(theta) and their derivatives by theta, where
// theta is the geocentric colatitude. Entries with m > n stay zero.
void schmidt_legendre(double cos_theta, double sin_theta, LegendreTable& p, LegendreTable& dp) {
  for (int n = 0; n <= MAX_DEGREE; ++n) {
    for (int m = 0; m <= MAX_DEGREE; ++m) {
      p[n][m] = 0.0;
      dp[n][m] = 0.0;
    }
  }
  p[0][0] = 1.0;
  for (int n = 1; n <= MAX_DEGREE; ++n) {
    // Sectoral term: P(n, n) = k * sin(theta) * P(n-1, n-1), k = 1 for n = 1.
    const double k = n == 1 ? 1.0 : std::sqrt((2.0 * n - 1.0) / (2.0 * n));
    p[n][n] = k * sin_theta * p[n - 1][n - 1];
    dp[n][n] = k * (cos_theta * p[n - 1][n - 1] + sin_theta * dp[n - 1][n - 1]);
    // P(n, m) = ((2n-1) cos(theta) P(n-1, m) - sqrt((n-1)^2 - m^2) P(n-2, m))
    //           / sqrt(n^2 - m^2)
    for (int m = 0; m < n; ++m) {
      const double norm = std::sqrt(static_cast<double>(n * n - m * m));
      const double a = (2.0 * n - 1.0) / norm;
      const double b = std::sqrt(static_cast<double>((n - 1) * (n - 1) - m * m)) / norm;
      const double p2 = n >= 2 ? p[n - 2][m] : 0.0;
      const double dp2 = n >= 2 ? dp[n - 2][m] : 0.0;
      p[n][m] = a * cos_theta * p[n - 1][m] - b * p2;
      dp[n][m] = a * (cos_theta * dp[n - 1][m] - sin_theta * p[n - 1][m]) - b * dp2;
    }
  }
}

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

const WmmEdition& newest_wmm_edition() { return wmm_editions().back(); }

const WmmEdition& wmm_edition_at(double decimal_year) {
  for (const WmmEdition& edition : wmm_editions())
    if (decimal_year < edition.valid_until_year) return edition;
  return newest_wmm_edition();
}

MagneticField magnetic_field(const WmmEdition& edition, double lat_deg, double lon_east_deg,
                             double height_km, double decimal_year) {
  // Geodetic to geocentric spherical coordinates on the WGS84 ellipsoid.
  const double lat = lat_deg * RAD_PER_DEG;
  const double sin_lat = std::sin(lat);
  const double cos_lat = std::cos(lat);
  const double prime_vertical_km = WGS84_A_KM / std::sqrt(1.0 - WGS84_E2 * sin_lat * sin_lat);
  const double p_km = (prime_vertical_km + height_km) * cos_lat;
  const double z_km = (prime_vertical_km * (1.0 - WGS84_E2) + height_km) * sin_lat;
  const double r_km = std::hypot(p_km, z_km);
  const double lat_c = std::atan2(z_km, p_km);

  // Colatitude theta: cos(theta) = sin(lat_c), sin(theta) = cos(lat_c).
  const double cos_theta = std::sin(lat_c);
  const double sin_theta = std::cos(lat_c);
  LegendreTable p;
  LegendreTable dp;
  schmidt_legendre(cos_theta, sin_theta, p, dp);

  const double lon = lon_east_deg * RAD_PER_DEG;
  double cos_m_lon[MAX_DEGREE + 1];
  double sin_m_lon[MAX_DEGREE + 1];
  for (int m = 0; m <= MAX_DEGREE; ++m) {
    cos_m_lon[m] = std::cos(m * lon);
    sin_m_lon[m] = std::sin(m * lon);
  }

  const double dt_years = decimal_year - edition.epoch_year;
  const double radius_ratio = REFERENCE_RADIUS_KM / r_km;
  double north = 0.0;  // X' = -sum (a/r)^(n+2) (g cos + h sin) dP/dlat_c
  double east = 0.0;   // Y' = sum (a/r)^(n+2) m (g sin - h cos) P / cos(lat_c)
  double down = 0.0;   // Z' = -sum (n+1) (a/r)^(n+2) (g cos + h sin) P
  for (const GaussCoefficient& c : edition.coefficients) {
    const double g = c.g_nt + dt_years * c.g_dot_nt_per_year;
    const double h = c.h_nt + dt_years * c.h_dot_nt_per_year;
    const double ar = std::pow(radius_ratio, c.n + 2);
    const double cos_part = g * cos_m_lon[c.m] + h * sin_m_lon[c.m];
    const double sin_part = g * sin_m_lon[c.m] - h * cos_m_lon[c.m];
    // dP/dlat_c = -dP/dtheta.
    north += ar * cos_part * dp[c.n][c.m];
    east += ar * c.m * sin_part * p[c.n][c.m];
    down -= (c.n + 1) * ar * cos_part * p[c.n][c.m];
  }
  // Every term of the east sum carries sin(theta) (m >= 1), so the quotient stays finite
  // towards the poles; at a pole itself the east component is taken as zero.
  east = sin_theta != 0.0 ? east / sin_theta : 0.0;

  // Rotate from the geocentric to the geodetic frame by the difference of latitudes.
  const double psi = lat_c - lat;
  return MagneticField{north * std::cos(psi) - down * std::sin(psi), east,
                       north * std::sin(psi) + down * std::cos(psi)};
}

MagneticField magnetic_field(double lat_deg, double lon_east_deg, double height_km,
                             double decimal_year) {
  return magnetic_field(newest_wmm_edition(), lat_deg, lon_east_deg, height_km, decimal_year);
}

double magnetic_declination_deg(const WmmEdition& edition, double lat_deg, double lon_east_deg,
                                double height_km, double decimal_year) {
  const MagneticField field = magnetic_field(edition, lat_deg, lon_east_deg, height_km, decimal_year);
  return std::atan2(field.east_nt, field.north_nt) / RAD_PER_DEG;
}

double magnetic_declination_deg(double lat_deg, double lon_east_deg, double height_km,
                                double decimal_year) {
  return magnetic_declination_deg(newest_wmm_edition(), lat_deg, lon_east_deg, height_km, decimal_year);
}

int magnetic_variation_west(const WmmEdition& edition, double lat_deg, double lon_west_deg, int year,
                            int month, int day) {
  // Outside its five years an edition's linear secular change is not a model NOAA stands
  // behind, and a palmtop clock left at a default date would send the extrapolation far
  // off; the nearest end of the validity period is used instead, which keeps the value
  // within the model's own error for dates a little outside it.
  const double decimal_year = std::clamp(decimal_year_of(year, month, day), edition.epoch_year,
                                         edition.valid_until_year);
  const double declination_east =
      magnetic_declination_deg(edition, lat_deg, -lon_west_deg, 0.0, decimal_year);
  return static_cast<int>(std::lround(-declination_east));
}

int magnetic_variation_west(double lat_deg, double lon_west_deg, int year, int month, int day) {
  return magnetic_variation_west(newest_wmm_edition(), lat_deg, lon_west_deg, year, month, day);
}

double decimal_year_of(int year, int month, int day) {
  static constexpr int DAYS_BEFORE_MONTH[12] = {0,   31,  59,  90,  120, 151,
                                                181, 212, 243, 273, 304, 334};
  static constexpr int DAYS_IN_MONTH[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = is_leap_year(year);
  const int month_index = std::clamp(month, 1, 12) - 1;
  const int month_days = DAYS_IN_MONTH[month_index] + (leap && month_index == 1 ? 1 : 0);
  const int day_of_year = DAYS_BEFORE_MONTH[month_index] + (leap && month_index >= 2 ? 1 : 0) +
                          std::clamp(day, 1, month_days);
  const double days_in_year = leap ? 366.0 : 365.0;
  return year + (day_of_year - 1) / days_in_year;
}
