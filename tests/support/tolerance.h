// Tolerance checks for angles and distances, so that a test reads as what it means
// (within 0.05 degree of north, 60 nm within a hundredth) and not as raw float compares.
#pragma once
#include <gtest/gtest.h>

#include <cmath>

// The signed difference actual - expected brought into -180 to 180, so that 359.98 and
// 0.01 are 0.03 degree apart.
inline double angle_diff_deg(double actual, double expected) {
  double diff = std::fmod(actual - expected, 360.0);
  if (diff > 180.0) diff -= 360.0;
  if (diff < -180.0) diff += 360.0;
  return diff;
}

inline ::testing::AssertionResult angle_near(double actual_deg, double expected_deg,
                                             double tolerance_deg) {
  if (!std::isfinite(actual_deg)) {
    return ::testing::AssertionFailure() << "angle " << actual_deg << " is not finite";
  }
  const double diff = angle_diff_deg(actual_deg, expected_deg);
  if (std::fabs(diff) <= tolerance_deg) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "angle " << actual_deg << " is " << diff
                                       << " deg from " << expected_deg << " (tolerance "
                                       << tolerance_deg << ")";
}

inline ::testing::AssertionResult dist_near(double actual_nm, double expected_nm,
                                            double tolerance_nm) {
  if (!std::isfinite(actual_nm)) {
    return ::testing::AssertionFailure() << "distance " << actual_nm << " is not finite";
  }
  const double diff = actual_nm - expected_nm;
  if (std::fabs(diff) <= tolerance_nm) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "distance " << actual_nm << " nm is " << diff
                                       << " nm from " << expected_nm << " (tolerance "
                                       << tolerance_nm << ")";
}
