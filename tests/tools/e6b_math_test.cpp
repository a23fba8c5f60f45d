// The flight computer's formulas against worked examples and against the standard
// atmosphere computed independently (ICAO constants: 1 - 6.87559e-6 h, exponent 5.25588,
// speed of sound 661.4786 kt at 288.15 K), and their answers outside their domain.
#include <gtest/gtest.h>

#include <cmath>

#include "nav/geodesy.h"
#include "support/tolerance.h"
#include "tools/e6b_math.h"

namespace {

TEST(E6bMath, PressureAltitudeFromTheAltimeterSetting) {
  EXPECT_DOUBLE_EQ(pressure_altitude_ft(0, 2992), 0);
  EXPECT_NEAR(pressure_altitude_ft(50, 3012), 4800, 1e-9);   // high pressure: lower
  EXPECT_NEAR(pressure_altitude_ft(120, 2942), 12500, 1e-9);  // low pressure: higher
}

struct DensityCase {
  double pressure_alt_ft, temp_c, density_alt_ft;
};

TEST(E6bMath, DensityAltitudeFollowsTheStandardAtmosphere) {
  const DensityCase cases[] = {
      {0, 15, 0},            // standard day at sea level
      {5000, 30, 7800.7},    // hot day: far above the pressure altitude
      {5000, -20, 1846.1},   // cold day: below it
      {8000, 25, 10897.8},
      {-1000, 40, 1603.7},   // below sea level
  };
  for (const DensityCase& c : cases) {
    const std::optional<double> density = density_altitude_ft(c.pressure_alt_ft, c.temp_c);
    ASSERT_TRUE(density) << c.pressure_alt_ft;
    EXPECT_NEAR(*density, c.density_alt_ft, 5) << c.pressure_alt_ft << " ft " << c.temp_c << " C";
  }
}

struct AirspeedCase {
  double cas_kt, pressure_alt_ft, temp_c, tas_kt, mach;
};

TEST(E6bMath, TrueAirspeedAndMachFromCalibratedAirspeed) {
  const AirspeedCase cases[] = {
      {100, 0, 15, 99.77, 0.1512},  // standard sea level: TAS close to CAS
      {150, 10000, 0, 174.32, 0.2727},
      {120, 5000, 30, 134.30, 0.1987},
      {250, 25000, -30, 354.14, 0.6037},  // compressibility matters here
  };
  for (const AirspeedCase& c : cases) {
    const std::optional<Airspeed> speed = true_airspeed(c.cas_kt, c.pressure_alt_ft, c.temp_c);
    ASSERT_TRUE(speed) << c.cas_kt;
    EXPECT_NEAR(speed->tas_kt, c.tas_kt, 0.3) << c.cas_kt << " kt at " << c.pressure_alt_ft;
    EXPECT_NEAR(speed->mach, c.mach, 0.0005) << c.cas_kt << " kt at " << c.pressure_alt_ft;
  }
}

TEST(E6bMath, FormulasOutsideTheirDomainGiveNoValue) {
  // The top of the model atmosphere itself still has a value; above it there is none.
  ASSERT_TRUE(density_altitude_ft(145300, 15));
  EXPECT_NEAR(*density_altitude_ft(145300, 15), 145300, 1e-6);
  EXPECT_FALSE(density_altitude_ft(145301, 15));
  EXPECT_FALSE(density_altitude_ft(1e9, -99));
  EXPECT_FALSE(density_altitude_ft(0, -300));  // below absolute zero
  EXPECT_FALSE(true_airspeed(100, 145686, 15));
  EXPECT_FALSE(true_airspeed(100, 200000, 15));
  EXPECT_FALSE(true_airspeed(100, 0, -300));
  EXPECT_FALSE(enroute_time(150, 0));
  EXPECT_FALSE(enroute_time(150, -5));
  // No airspeed is no Mach, not a NaN from rounding under the square root.
  ASSERT_TRUE(true_airspeed(0, 0, 15));
  EXPECT_EQ(true_airspeed(0, 0, 15)->mach, 0);
}

struct WindCase {
  const char* what;
  double heading_deg, course_deg, tas_kt, gs_kt;
  double speed_kt, from_deg;
};

TEST(E6bMath, WindFromTheTriangle) {
  const WindCase cases[] = {
      {"heading on course, slower: a headwind", 90, 90, 120, 100, 20, 90},
      {"heading on course, faster: a tailwind", 90, 90, 120, 140, 20, 270},
      {"10 deg right, G/S = TAS cos 10: from 90 deg right", 100, 90, 120, 120 * std::cos(10 / 57.29578),
       120 * std::sin(10 / 57.29578), 180},
      {"crab right, slower", 10, 0, 100, 90, 19.32, 63.97},
      {"crab left, faster", 350, 0, 100, 110, 20.84, 236.4},
      {"across north", 10, 350, 100, 100 * std::cos(20 / 57.29578), 100 * std::sin(20 / 57.29578), 80},
      {"calm", 45, 45, 120, 120, 0, 0},
  };
  for (const WindCase& c : cases) {
    const Wind wind = wind_from_triangle(c.heading_deg, c.course_deg, c.tas_kt, c.gs_kt);
    EXPECT_NEAR(wind.speed_kt, c.speed_kt, 0.01) << c.what;
    EXPECT_TRUE(angle_near(wind.from_deg, c.from_deg, 0.05)) << c.what;
    EXPECT_GE(wind.from_deg, 0) << c.what;
    EXPECT_LE(wind.from_deg, 360) << c.what;
  }
}

TEST(E6bMath, GroundTrackMeasuredBetweenTwoFixes) {
  // 0.01 deg north and 0.01 deg east at 40 N: 0.6 nm north, 0.46 nm east, in 20 s.
  const GroundTrack made_good = measured_ground_track(40, 100, 40.01, 99.99, 20, 0);
  EXPECT_NEAR(made_good.gs_kt, 136.0, 0.3);
  EXPECT_TRUE(angle_near(made_good.mag_course_deg, 37.46, 0.2));
  // Variation is added for the magnetic course (west positive) and wraps at north.
  EXPECT_TRUE(angle_near(measured_ground_track(40, 100, 40.01, 99.99, 20, 5).mag_course_deg, 42.46, 0.2));
  EXPECT_TRUE(angle_near(measured_ground_track(40, 100, 40.01, 99.99, 20, -40).mag_course_deg, 357.46, 0.2));
  // Due east, due north, due west, due south over ten seconds at 120 kt, as the
  // demonstration aircraft or a steady receiver gives them: the course and speed made
  // good come out exact, with no shift of the start point.
  for (const double course : {90.0, 0.0, 270.0, 180.0}) {
    double lat = 42.36, lon = 71.0;
    dead_reckon('D', lat, lon, 120.0 * 10 / 3600, course);
    const GroundTrack due = measured_ground_track(42.36, 71.0, lat, lon, 10, 0);
    EXPECT_NEAR(due.gs_kt, 120.0, 0.05) << course;
    EXPECT_TRUE(angle_near(due.mag_course_deg, course, 0.05)) << course;
  }
  // Standing still, or no time elapsed: no ground speed.
  EXPECT_EQ(measured_ground_track(40, 100, 40, 100, 10, 0).gs_kt, 0);
  EXPECT_EQ(measured_ground_track(40, 100, 40.01, 99.99, 0, 0).gs_kt, 0);
}

struct TimeCase {
  double distance_nm, gs_kt;
  const char* start;
  int hours, minutes, arrival_hours, arrival_minutes;
};

TEST(E6bMath, TimeEnRouteAndArrival) {
  const TimeCase cases[] = {
      {150, 100, "2345", 1, 30, 1, 15},  // across midnight
      {115, 100, "1000", 1, 9, 11, 9},   // 69 minutes exactly, not 68
      {4, 3, "0959", 1, 20, 11, 19},
      {10, 120, "", 0, 5, 0, 5},         // no start time: from 00:00
      {0, 100, "1230", 0, 0, 12, 30},
      {2400, 100, "0000", 24, 0, 0, 0},  // a whole day round the clock
      {9999, 99, "0600", 101, 0, 11, 0},
  };
  for (const TimeCase& c : cases) {
    const std::optional<HoursMinutes> enroute = enroute_time(c.distance_nm, c.gs_kt);
    ASSERT_TRUE(enroute) << c.distance_nm;
    EXPECT_EQ(enroute->hours, c.hours) << c.distance_nm << " nm at " << c.gs_kt;
    EXPECT_EQ(enroute->minutes, c.minutes) << c.distance_nm << " nm at " << c.gs_kt;
    const HoursMinutes arrival = arrival_time(c.start, *enroute);
    EXPECT_EQ(arrival.hours, c.arrival_hours) << c.distance_nm << " nm from " << c.start;
    EXPECT_EQ(arrival.minutes, c.arrival_minutes) << c.distance_nm << " nm from " << c.start;
  }
}

TEST(E6bMath, FuelBurnedEnRoute) {
  EXPECT_DOUBLE_EQ(hours_of("0145"), 1.75);
  EXPECT_DOUBLE_EQ(hours_of(""), 0);
  EXPECT_NEAR(fuel_burn(85, hours_of("0200")), 17.0, 1e-9);
  EXPECT_NEAR(fuel_burn(120, hours_of("0130")), 18.0, 1e-9);
  EXPECT_NEAR(fuel_burn(999, hours_of("0000")), 0, 1e-9);
}

struct RunwayCase {
  double from_deg, speed_kt, runway_deg, headwind_kt, crosswind_kt;
};

TEST(E6bMath, HeadwindAndCrosswindOnARunway) {
  const RunwayCase cases[] = {
      {270, 20, 240, 17.32, 10.0},
      {240, 20, 270, 17.32, 10.0},  // from the other side: the same magnitudes
      {10, 20, 350, 18.79, 6.84},   // across north
      {60, 20, 240, 20.0, 0.0},     // a tailwind shows as a headwind value
      {330, 15, 240, 0.0, 15.0},    // straight across
  };
  for (const RunwayCase& c : cases) {
    const RunwayWind wind = runway_wind(c.from_deg, c.speed_kt, c.runway_deg);
    EXPECT_NEAR(wind.headwind_kt, c.headwind_kt, 0.01) << c.from_deg << " on " << c.runway_deg;
    EXPECT_NEAR(wind.crosswind_kt, c.crosswind_kt, 0.01) << c.from_deg << " on " << c.runway_deg;
  }
}

}  // namespace
