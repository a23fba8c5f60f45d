// The World Magnetic Model editions the system carries, oldest first, each with its Gauss
// coefficients and the five years it is valid for.
#pragma once
#include <span>

struct GaussCoefficient {
  int n, m;
  double g_nt, h_nt;                             // at the epoch
  double g_dot_nt_per_year, h_dot_nt_per_year;  // secular variation
};

struct WmmEdition {
  const char* name;         // "WMM2020"
  double epoch_year;        // 2020.0: the coefficients' date
  double valid_until_year;  // 2025.0: the next edition's epoch
  std::span<const GaussCoefficient> coefficients;
};

// WMM2010, WMM2015v2, WMM2020, WMM2025: each edition's years end where the next one's
// begin.
std::span<const WmmEdition> wmm_editions();
