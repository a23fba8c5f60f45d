// The dead-reckoning step. Longitudes are WEST positive: an easterly course decreases the
// longitude.
#include <gtest/gtest.h>

#include <cmath>

#include "nav/geodesy.h"
#include "support/tolerance.h"

namespace {

struct DrCase {
  const char* name;
  double lat, lon, dist_nm, course_deg;
  double new_lat, new_lon;
};

// One degree of longitude at 45 degrees is 60 x cos 45 = 42.43 nm, so 60 nm east moves
// the longitude by 1.41421 degrees.
const DrCase DR_CASES[] = {
    {"north", 45.0, 0.0, 60.0, 0.0, 46.0, 0.0},
    {"east", 45.0, 0.0, 60.0, 90.0, 45.0, -1.41421},
    {"south", 45.0, 0.0, 60.0, 180.0, 44.0, 0.0},
    {"west", 45.0, 0.0, 60.0, 270.0, 45.0, 1.41421},
    {"full_circle_is_north", 45.0, 0.0, 60.0, 360.0, 46.0, 0.0},
    {"north_east_on_equator", 0.0, 0.0, 60.0, 45.0, 0.70711, -0.70716},
    {"south_west_in_south", -33.0, -151.0, 30.0, 225.0, -33.35355, -150.57673},
    {"west_near_180_east", 10.0, -179.9, 30.0, 270.0, 10.0, -179.39229},
    {"zero_distance", 42.3656, 71.0096, 0.0, 123.0, 42.3656, 71.0096},
};

void PrintTo(const DrCase& c, std::ostream* os) { *os << c.name; }

class DeadReckon : public ::testing::TestWithParam<DrCase> {};

TEST_P(DeadReckon, ModeDMovesAlongTheCourse) {
  const DrCase& c = GetParam();
  double lat = c.lat;
  double lon = c.lon;
  dead_reckon('D', lat, lon, c.dist_nm, c.course_deg);
  EXPECT_NEAR(lat, c.new_lat, 0.00001);
  EXPECT_NEAR(lon, c.new_lon, 0.00001);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeadReckon, ::testing::ValuesIn(DR_CASES),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(DeadReckonTest, CardinalCoursesMoveExactlyOneCoordinate) {
  double lat = 45.0;
  double lon = 0.0;
  dead_reckon('D', lat, lon, 60.0, 90.0);
  EXPECT_EQ(lat, 45.0);
  lat = 45.0;
  lon = 12.5;
  dead_reckon('D', lat, lon, 60.0, 180.0);
  EXPECT_EQ(lon, 12.5);
}

TEST(DeadReckonTest, CourseOf360IsCourseOf0) {
  double lat0 = 42.3656, lon0 = 71.0096;
  double lat360 = lat0, lon360 = lon0;
  dead_reckon('D', lat0, lon0, 25.0, 0.0);
  dead_reckon('D', lat360, lon360, 25.0, 360.0);
  EXPECT_EQ(lat0, lat360);
  EXPECT_EQ(lon0, lon360);
}

// A short step and the great-circle distance and bearing from its start agree. On the
// cardinal courses the bearing formula first moves the start by 0.001 degree, which turns
// the bearing over 10 nm by up to 0.26 degree.
TEST(DeadReckonTest, AgreesWithGreatCircleOverShortSteps) {
  for (double course : {0.0, 37.0, 89.0, 135.0, 200.0, 271.0, 330.0}) {
    double lat = 42.3656;
    double lon = 71.0096;
    dead_reckon('D', lat, lon, 10.0, course);
    double dist = 0.0;
    double brg = 0.0;
    gc_dist_brg(42.3656, 71.0096, lat, lon, dist, brg, 9999.0);
    EXPECT_TRUE(dist_near(dist, 10.0, 0.05)) << "course " << course;
    EXPECT_TRUE(angle_near(brg, course, 0.3)) << "course " << course;
  }
}

TEST(DeadReckonTest, ReachingThePoleKeepsALongitude) {
  double lat = 89.5;
  double lon = 10.0;
  dead_reckon('D', lat, lon, 30.0, 0.0);
  EXPECT_DOUBLE_EQ(lat, 90.0);
  EXPECT_EQ(lon, 10.0);
  lat = 89.5;
  lon = 10.0;
  dead_reckon('D', lat, lon, 30.0, 0.0 + 1e-9);
  EXPECT_TRUE(std::isfinite(lon));
}

TEST(DeadReckonTest, OtherModesLeaveThePointAlone) {
  double lat = 42.3656;
  double lon = 71.0096;
  dead_reckon('T', lat, lon, 60.0, 90.0);
  EXPECT_EQ(lat, 42.3656);
  EXPECT_EQ(lon, 71.0096);
}

}  // namespace
