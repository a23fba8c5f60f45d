// The sine table in tenths of a degree and the table sine and cosine.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "nav/geodesy.h"

namespace {

double exact_sin_tenths(int angle_tenths) {
  return std::sin(angle_tenths / 10.0 * std::numbers::pi / 180.0);
}

// Five decimals: an entry is within half a unit of the fifth decimal of the true sine,
// plus the single-precision step.
constexpr double TABLE_TOL = 0.000005 + 1e-7;

TEST(SinTenthsTableTest, HoldsTheSineRoundedToFiveDecimals) {
  EXPECT_EQ(SIN_TENTHS[0], 0.0f);
  EXPECT_FLOAT_EQ(SIN_TENTHS[1], 0.00175f);
  EXPECT_FLOAT_EQ(SIN_TENTHS[2], 0.00349f);
  EXPECT_FLOAT_EQ(SIN_TENTHS[300], 0.5f);
  EXPECT_FLOAT_EQ(SIN_TENTHS[450], 0.70711f);
  EXPECT_EQ(SIN_TENTHS[899], 1.0f);
  EXPECT_EQ(SIN_TENTHS[900], 1.0f);
  for (int k = 0; k < SIN_TENTHS_SIZE; ++k) {
    EXPECT_NEAR(SIN_TENTHS[k], exact_sin_tenths(k), TABLE_TOL) << "entry " << k;
    if (k > 0) {
      EXPECT_GE(SIN_TENTHS[k], SIN_TENTHS[k - 1]) << "entry " << k;
    }
  }
}

struct TableCase {
  std::int16_t angle_tenths;
  float sin_value, cos_value;
};

TEST(SinTenthsTest, GivesEveryQuadrantFromTheTable) {
  const TableCase cases[] = {
      {0, 0.0f, 1.0f},          {450, 0.70711f, 0.70711f},    {900, 1.0f, 0.0f},
      {1350, 0.70711f, -0.70711f}, {1800, 0.0f, -1.0f},       {2250, -0.70711f, -0.70711f},
      {2700, -1.0f, 0.0f},      {3150, -0.70711f, 0.70711f},  {3600, 0.0f, 1.0f},
      {300, 0.5f, 0.86603f},    {2100, -0.5f, -0.86603f},
  };
  for (const TableCase& c : cases) {
    EXPECT_FLOAT_EQ(sin_tenths(c.angle_tenths), c.sin_value) << "sin " << c.angle_tenths;
    EXPECT_FLOAT_EQ(cos_tenths(c.angle_tenths), c.cos_value) << "cos " << c.angle_tenths;
  }
}

TEST(SinTenthsTest, FollowsTheTrueSineAndCosineAllRound) {
  for (int a = 0; a <= 3600; ++a) {
    const auto angle = static_cast<std::int16_t>(a);
    EXPECT_NEAR(sin_tenths(angle), exact_sin_tenths(a), TABLE_TOL) << "sin " << a;
    EXPECT_NEAR(cos_tenths(angle), exact_sin_tenths(a + 900), TABLE_TOL) << "cos " << a;
  }
}

// Callers pass 0 to 3600; an angle outside stays inside the table, by whole turns.
TEST(SinTenthsTest, AnglesOutsideOneTurnStayInsideTheTable) {
  EXPECT_EQ(sin_tenths(-450), sin_tenths(3150));
  EXPECT_EQ(sin_tenths(4050), sin_tenths(450));
  EXPECT_EQ(cos_tenths(-900), cos_tenths(2700));
  EXPECT_EQ(cos_tenths(32767), cos_tenths(367));
  EXPECT_EQ(sin_tenths(-32768), sin_tenths(3232));
}

}  // namespace
