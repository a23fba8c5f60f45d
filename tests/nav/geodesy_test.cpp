// Great-circle distance and bearing, and angle normalisation. Longitudes are WEST
// positive throughout, as in the rest of the system.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "nav/geodesy.h"
#include "support/tolerance.h"

namespace {

constexpr double NO_LIMIT = 999999.0;

struct GcCase {
  const char* name;
  double lat1, lon1, lat2, lon2;
  double dist_nm, dist_tol_nm;
  double brg_deg, brg_tol_deg;
};

void PrintTo(const GcCase& c, std::ostream* os) { *os << c.name; }

// Expected values for the real routes come from the haversine formula with the exact
// value of pi, independent of the law-of-cosines form the system uses.
const GcCase GC_CASES[] = {
    {"equator_due_east", 0.0, 10.0, 0.0, 9.0, 60.0, 0.01, 90.0, 0.001},
    {"equator_due_west", 0.0, 9.0, 0.0, 10.0, 60.0, 0.01, 270.0, 0.001},
    {"same_meridian_due_north", 40.0, 75.0, 41.0, 75.0, 60.0, 0.01, 0.0, 0.001},
    {"same_meridian_due_south", 41.0, 75.0, 40.0, 75.0, 60.0, 0.01, 180.0, 0.001},
    {"across_180_westward", 10.0, 179.5, 10.0, -179.5, 59.088, 0.01, 270.087, 0.002},
    {"across_180_eastward", 10.0, -179.5, 10.0, 179.5, 59.088, 0.01, 89.913, 0.002},
    {"boston_to_los_angeles", 42.3656, 71.0096, 33.9425, 118.4081, 2262.33, 0.5, 273.20, 0.05},
    {"los_angeles_to_boston", 33.9425, 118.4081, 42.3656, 71.0096, 2262.33, 0.5, 62.78, 0.05},
    {"sydney_to_melbourne", -33.9461, -151.1772, -37.6733, -144.8433, 380.63, 0.1, 232.21, 0.05},
    {"to_north_pole", 45.0, 10.0, 90.0, 10.0, 2700.0, 0.1, 0.0, 0.05},
    {"from_north_pole", 90.0, 0.0, 45.0, 0.0, 2700.0, 0.1, 180.0, 0.0},
    {"from_south_pole", -90.0, 0.0, 0.0, 50.0, 5400.0, 0.1, 0.0, 0.0},
    {"to_south_pole", -60.0, -120.0, -90.0, 0.0, 1800.0, 0.1, 180.0, 0.05},
};

class GcDistBrg : public ::testing::TestWithParam<GcCase> {};

TEST_P(GcDistBrg, GivesDistanceAndInitialBearing) {
  const GcCase& c = GetParam();
  double dist = -1.0;
  double brg = -1.0;
  EXPECT_EQ(gc_dist_brg(c.lat1, c.lon1, c.lat2, c.lon2, dist, brg, NO_LIMIT), 1);
  EXPECT_TRUE(dist_near(dist, c.dist_nm, c.dist_tol_nm));
  EXPECT_TRUE(angle_near(brg, c.brg_deg, c.brg_tol_deg));
  EXPECT_GE(brg, 0.0);
  EXPECT_LE(brg, 360.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, GcDistBrg, ::testing::ValuesIn(GC_CASES),
                         [](const auto& param) { return std::string(param.param.name); });

// Distance and initial course by vectors on the unit sphere, with the exact value of pi:
// a computation independent of the spherical trigonometry of the system.
struct Reference {
  double dist_nm, brg_deg;
};

Reference by_vectors(double lat1, double lon1, double lat2, double lon2) {
  constexpr double RAD = std::numbers::pi / 180.0;
  using Vec = std::array<double, 3>;
  auto dot = [](const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
  auto point = [&](double lat, double lon_west) {
    const double p = lat * RAD, l = -lon_west * RAD;
    return Vec{std::cos(p) * std::cos(l), std::cos(p) * std::sin(l), std::sin(p)};
  };
  const Vec a = point(lat1, lon1);
  const Vec b = point(lat2, lon2);
  const double p = lat1 * RAD, l = -lon1 * RAD;
  const Vec north{-std::sin(p) * std::cos(l), -std::sin(p) * std::sin(l), std::cos(p)};
  const Vec east{-std::sin(l), std::cos(l), 0.0};
  const Vec cross{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  const double angle = std::atan2(std::sqrt(dot(cross, cross)), dot(a, b));
  double brg = std::atan2(dot(b, east), dot(b, north)) / RAD;
  if (brg < 0.0) brg += 360.0;
  return {angle / RAD * 60.0, brg};
}

// Nearby and far points that share a latitude or a meridian exactly (as fixes in steps of
// a hundredth of a minute and waypoints often do), or nearly: the bearing is the true
// initial course at every distance.
struct SharedCoordinateCase {
  const char* name;
  double lat1, lon1, lat2, lon2;
};

void PrintTo(const SharedCoordinateCase& c, std::ostream* os) { *os << c.name; }

constexpr double LON_PER_NM_42 = 1.0 / (60.0 * 0.7431448254773942);  // cos 42 degrees

const SharedCoordinateCase SHARED_CASES[] = {
    {"same_lat_0_2nm_west", 42.0, 71.035, 42.0, 71.035 + 0.2 * LON_PER_NM_42},
    {"same_lat_1_2nm_west", 42.0, 71.035, 42.0, 71.035 + 1.2 * LON_PER_NM_42},
    {"same_lat_0_2nm_east", 42.0, 71.035, 42.0, 71.035 - 0.2 * LON_PER_NM_42},
    {"same_lat_0_01nm_east", 42.0, 71.035, 42.0, 71.035 - 0.01 * LON_PER_NM_42},
    {"same_lat_fix_steps", 42.0, 71.0 + 2.10 / 60, 42.0, 71.0 + 2.37 / 60},
    {"same_lat_equator_1nm", 0.0, 10.0, 0.0, 10.0 + 1.0 / 60},
    {"same_lat_south_0_5nm", -33.95, -151.18, -33.95, -151.19},
    {"same_lat_far_north_60nm", 80.0, 20.0, 80.0, 25.76},
    {"same_lat_long_way", 42.0, 71.0, 42.0, -9.0},
    {"same_lat_across_180_0_3nm", 10.0, 179.998, 10.0, -179.997},
    {"nudged_lat_0_2nm_west", 42.0, 71.035, 42.001, 71.035 + 0.2 * LON_PER_NM_42},
    {"nudged_lat_tiny_0_2nm", 42.0, 71.035, 42.0 + 1e-9, 71.035 + 0.2 * LON_PER_NM_42},
    {"same_meridian_0_2nm_north", 42.0, 71.035, 42.0 + 0.2 / 60, 71.035},
    {"same_meridian_1nm_south", 42.0, 71.035, 42.0 - 1.0 / 60, 71.035},
    {"same_meridian_far_south", 60.0, -120.0, -30.0, -120.0},
    {"near_north_pole_same_lat", 89.99, 0.0, 89.99, 90.0},
    {"route_no_shared_coordinate", 42.3656, 71.0096, 33.9425, 118.4081},
};

class GcDistBrgSharedCoordinate : public ::testing::TestWithParam<SharedCoordinateCase> {};

TEST_P(GcDistBrgSharedCoordinate, MatchesTheVectorComputation) {
  const SharedCoordinateCase& c = GetParam();
  const Reference want = by_vectors(c.lat1, c.lon1, c.lat2, c.lon2);
  double dist = -1.0;
  double brg = -1.0;
  EXPECT_EQ(gc_dist_brg(c.lat1, c.lon1, c.lat2, c.lon2, dist, brg, NO_LIMIT), 1);
  // The system's 57.29578 degrees per radian is not quite 180 / pi: a turn is a hair short
  // of 2 pi and a pole a hair off, by up to a foot or so over these distances.
  EXPECT_TRUE(dist_near(dist, want.dist_nm, std::fmax(2e-4, want.dist_nm * 1e-4)));
  EXPECT_TRUE(angle_near(brg, want.brg_deg, 0.001));
  EXPECT_GE(brg, 0.0);
  EXPECT_LT(brg, 360.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, GcDistBrgSharedCoordinate, ::testing::ValuesIn(SHARED_CASES),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(GcDistBrgTest, IdenticalPointsGiveZeroDistanceAndBearing) {
  double dist = -1.0;
  double brg = -1.0;
  EXPECT_EQ(gc_dist_brg(42.3656, 71.0096, 42.3656, 71.0096, dist, brg, NO_LIMIT), 1);
  EXPECT_EQ(dist, 0.0);
  EXPECT_EQ(brg, 0.0);
}

TEST(GcDistBrgTest, DestinationWestOfStartBearsBetween180And360) {
  for (double dlon : {0.01, 1.0, 30.0, 90.0, 179.0}) {
    for (double lat2 : {-60.0, -1.0, 0.0, 1.0, 60.0}) {
      double dist = 0.0;
      double brg = 0.0;
      gc_dist_brg(20.0, 80.0, lat2, 80.0 + dlon, dist, brg, NO_LIMIT);
      EXPECT_GT(brg, 180.0) << "dlon " << dlon << " lat2 " << lat2;
      EXPECT_LT(brg, 360.0) << "dlon " << dlon << " lat2 " << lat2;
    }
  }
}

// Antipodal and nearly coincident points carry the arccosine arguments to or past -1 and
// 1 by rounding; the results must stay finite. The latitudes 74.27, 0.82 and 1.53 are
// ones where the rounding does go past (found by a search over a grid).
TEST(GcDistBrgTest, AntipodesGiveHalfTheEarthAndAFiniteBearing) {
  const double antipodes[][4] = {
      {10.0, 20.0, -10.0, -160.0}, {0.0, 0.0, 0.0, 180.0}, {45.0, 71.0, -45.0, -109.0},
      {-33.9461, -151.1772, 33.9461, 28.8228}, {90.0, 0.0, -90.0, 0.0},
      {74.27, 0.0, -74.27, -180.0}, {74.27, 13.0, -74.27, -167.0}};
  for (const auto& p : antipodes) {
    double dist = 0.0;
    double brg = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(gc_dist_brg(p[0], p[1], p[2], p[3], dist, brg, NO_LIMIT), 1);
    EXPECT_TRUE(dist_near(dist, 10800.0, 0.1)) << p[0] << "," << p[1];
    EXPECT_TRUE(std::isfinite(brg)) << p[0] << "," << p[1];
  }
}

TEST(GcDistBrgTest, NearlyCoincidentPointsGiveFiniteResults) {
  const double offsets_deg[] = {1e-13, 1e-12, 1e-10, 1e-9, 1e-7};
  for (double offset : offsets_deg) {
    for (double lat : {0.82, 1.53, 42.3656, -77.0, 89.9}) {
      double dist = -1.0;
      double brg = -1.0;
      gc_dist_brg(lat, 71.0096, lat + offset, 71.0096 - offset, dist, brg, NO_LIMIT);
      EXPECT_TRUE(std::isfinite(dist)) << lat << " " << offset;
      EXPECT_LT(dist, 0.01) << lat << " " << offset;
      EXPECT_TRUE(std::isfinite(brg)) << lat << " " << offset;
    }
  }
}

TEST(GcDistBrgTest, BeyondTheLimitWritesOnlyTheDistance) {
  double dist = -1.0;
  double brg = -1.0;
  EXPECT_EQ(gc_dist_brg(0.0, 10.0, 0.0, 9.0, dist, brg, 59.0), 0);
  EXPECT_TRUE(dist_near(dist, 60.0, 0.01));
  EXPECT_EQ(brg, -1.0);
}

struct Norm360Case {
  double in_deg, out_deg;
};

TEST(Norm360Test, MakesOneCorrection) {
  const Norm360Case cases[] = {{-30.0, 330.0}, {370.0, 10.0}, {360.0, 360.0}, {0.0, 0.0},
                               {-400.0, -40.0}, {-360.0, 0.0}, {720.0, 360.0},
                               {359.5, 359.5},  {-0.5, 359.5}};
  for (const Norm360Case& c : cases) {
    double angle = c.in_deg;
    norm360(angle);
    EXPECT_DOUBLE_EQ(angle, c.out_deg) << "norm360(" << c.in_deg << ")";
  }
}

TEST(Norm360Test, CourseDifferencesAcrossNorthWrapTheShortWay) {
  // 1 - 359 is -358: one correction makes it 2 degrees to the right.
  double right = 1.0 - 359.0;
  norm360(right);
  EXPECT_DOUBLE_EQ(right, 2.0);
  double left = 359.0 - 1.0;
  norm360(left);
  EXPECT_DOUBLE_EQ(left, 358.0);
}

}  // namespace
