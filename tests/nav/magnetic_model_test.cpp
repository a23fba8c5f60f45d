// The World Magnetic Model evaluation against NOAA's published test values of every
// edition the system carries, the choice of edition by date, and the system's
// whole-degree, west-positive variation built on it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "nav/magnetic_model.h"

namespace {

struct WmmTestValue {
  double decimal_year, height_km, lat_deg, lon_east_deg;
  double declination_deg;                 // published to two decimals
  double north_nt, east_nt, down_nt;      // X, Y, Z, published to six decimals
};

// Rows of the official WMM2025 test-value table (WMM2025_TestValues.txt, NOAA NCEI):
// every half year of the model's life, heights 0 to 95 km, both hemispheres, both sides
// of 180 degrees, and points within a few degrees of the geographic poles, where the
// horizontal field is weak and declination is most sensitive.
const WmmTestValue WMM2025_TEST_VALUES[] = {
    {2025.0, 28, 89, -121, -99.77, -255.388723, -1482.460628, 56194.288771},
    {2025.0, 48, 80, -96, -29.91, 1875.982280, -1079.269389, 55623.044051},
    {2025.0, 54, 82, 87, 54.89, 1324.336929, 1883.428620, 56740.772059},
    {2025.0, 65, 43, 93, 0.50, 24299.852822, 210.517066, 50037.923998},
    {2025.0, 51, -33, 109, -5.49, 21737.778822, -2090.274098, -52710.003920},
    {2025.0, 3, -50, -103, 27.96, 19526.532799, 10362.990980, -31437.562789},
    {2025.0, 18, 0, 21, 1.29, 29274.811882, 659.800118, -14316.722540},
    {2025.5, 6, -36, -137, 20.28, 23781.930678, 8786.698927, -32577.518648},
    {2025.5, 44, 33, -118, 11.10, 23235.835850, 4558.379362, 37727.715752},
    {2025.5, 50, -81, -67, 28.13, 16132.682326, 8623.494405, -44412.283868},
    {2026.0, 83, 86, -46, -30.61, 2582.099403, -1527.839829, 54279.308437},
    {2026.0, 82, -64, 87, -81.74, 2007.074870, -13829.362571, -53663.514288},
    {2026.5, 12, -79, 115, -137.58, -9613.650418, -8785.714482, -58104.306533},
    {2026.5, 14, 0, 80, -3.10, 39431.415992, -2133.456168, -12188.838466},
    {2027.0, 67, 72, -115, 13.73, 4883.287833, 1192.857435, 55689.615237},
    {2027.0, 54, 54, 178, 0.63, 20615.871559, 225.041793, 45149.631876},
    {2027.0, 61, 59, -77, -16.48, 10437.775689, -3087.391846, 54397.713552},
    {2027.5, 73, -72, 95, -102.64, -2912.418045, -12984.118939, -55399.217725},
    {2027.5, 0, -13, -59, -17.49, 21365.849306, -6732.560620, -6112.313520},
    {2028.0, 75, 79, 125, -18.59, 2447.595900, -823.235047, 57308.751756},
    {2028.0, 86, -85, -79, 41.09, 12713.115116, 11085.480728, -46988.258092},
    {2028.5, 55, 86, 70, 67.64, 901.741754, 2192.139033, 55926.154052},
    {2028.5, 11, 34, 0, 1.57, 29078.234597, 798.434048, 30945.577813},
    {2029.0, 50, 87, -154, -73.48, 257.877420, -869.484879, 55992.308183},
    {2029.0, 49, -50, -179, 32.11, 15315.042731, 9610.272521, -53522.651338},
    {2029.5, 63, 88, 26, 36.52, 2041.140972, 1511.567287, 55286.620082},
    {2029.5, 77, -18, 138, 4.45, 31751.497580, 2472.257962, -34817.395113},
    {2029.5, 18, 9, -172, 9.24, 30520.999126, 4966.941695, 8779.472279},
};

constexpr double DECLINATION_TOL_DEG = 0.01;
// The published field components carry six decimals; a double-precision evaluation of
// the same model agrees to about a thousandth of a nanotesla.
constexpr double FIELD_TOL_NT = 0.01;

TEST(MagneticModelTest, MatchesThePublishedWmm2025TestValues) {
  for (const WmmTestValue& v : WMM2025_TEST_VALUES) {
    SCOPED_TRACE(::testing::Message() << v.decimal_year << " " << v.height_km << " km "
                                      << v.lat_deg << "," << v.lon_east_deg);
    const MagneticField field =
        magnetic_field(v.lat_deg, v.lon_east_deg, v.height_km, v.decimal_year);
    EXPECT_NEAR(field.north_nt, v.north_nt, FIELD_TOL_NT);
    EXPECT_NEAR(field.east_nt, v.east_nt, FIELD_TOL_NT);
    EXPECT_NEAR(field.down_nt, v.down_nt, FIELD_TOL_NT);
    EXPECT_NEAR(magnetic_declination_deg(v.lat_deg, v.lon_east_deg, v.height_km, v.decimal_year),
                v.declination_deg, DECLINATION_TOL_DEG);
  }
}

struct EditionTestValue {
  double decimal_year, height_km, lat_deg, lon_east_deg;
  double north_nt, east_nt, down_nt;  // X, Y, Z, published to a tenth
  double declination_deg;             // published to two decimals
};

struct EditionTestValues {
  const char* edition;
  std::vector<EditionTestValue> values;
};

// NOAA's test-value tables of the earlier editions (WMM2010testvalues, WMM2015v2testvalues,
// WMM2020testvalues): the epoch and two and a half years on, at 0 and 100 km, near the
// north pole, on the equator and near the south pole.
const EditionTestValues EARLIER_EDITION_TEST_VALUES[] = {
    {"WMM2010",
     {{2010.0, 0, 80, 0, 6649.5, -714.6, 54346.2, -6.13},
      {2010.0, 0, 0, 120, 39428.8, 664.9, -11683.8, 0.97},
      {2010.0, 0, -80, 240, 5657.7, 15727.3, -53407.5, 70.21},
      {2010.0, 100, 80, 0, 6332.2, -729.1, 52194.9, -6.57},
      {2010.0, 100, 0, 120, 37452.0, 611.9, -11180.8, 0.94},
      {2010.0, 100, -80, 240, 5484.3, 14762.8, -50834.8, 69.62},
      {2012.5, 0, 80, 0, 6658.0, -606.7, 54420.4, -5.21},
      {2012.5, 0, 0, 120, 39423.9, 608.1, -11540.5, 0.88},
      {2012.5, 0, -80, 240, 5713.6, 15731.8, -53184.3, 70.04},
      {2012.5, 100, 80, 0, 6340.9, -625.1, 52261.9, -5.63},
      {2012.5, 100, 0, 120, 37448.1, 559.7, -11044.2, 0.86},
      {2012.5, 100, -80, 240, 5535.5, 14765.4, -50625.9, 69.45}}},
    {"WMM2015v2",
     {{2015.0, 0, 80, 0, 6636.6, -451.9, 54408.9, -3.90},
      {2015.0, 0, 0, 120, 39521.1, 377.7, -11228.8, 0.55},
      {2015.0, 0, -80, 240, 5796.3, 15759.1, -52927.1, 69.81},
      {2015.0, 100, 80, 0, 6323.4, -477.6, 52249.1, -4.32},
      {2015.0, 100, 0, 120, 37538.1, 351.1, -10751.1, 0.54},
      {2015.0, 100, -80, 240, 5612.2, 14789.3, -50385.8, 69.22},
      {2017.5, 0, 80, 0, 6605.2, -298.7, 54506.3, -2.59},
      {2017.5, 0, 0, 120, 39569.4, 252.3, -11067.9, 0.37},
      {2017.5, 0, -80, 240, 5864.6, 15764.1, -52706.1, 69.59},
      {2017.5, 100, 80, 0, 6294.3, -331.1, 52337.8, -3.01},
      {2017.5, 100, 0, 120, 37584.4, 235.7, -10600.5, 0.36},
      {2017.5, 100, -80, 240, 5674.9, 14793.1, -50179.5, 69.01}}},
    {"WMM2020",
     {{2020.0, 0, 80, 0, 6570.4, -146.3, 54606.0, -1.28},
      {2020.0, 0, 0, 120, 39624.3, 109.9, -10932.5, 0.16},
      {2020.0, 0, -80, 240, 5940.6, 15772.1, -52480.8, 69.36},
      {2020.0, 100, 80, 0, 6261.8, -185.5, 52429.1, -1.70},
      {2020.0, 100, 0, 120, 37636.7, 104.9, -10474.8, 0.16},
      {2020.0, 100, -80, 240, 5744.9, 14799.5, -49969.4, 68.78},
      {2022.5, 0, 80, 0, 6529.9, 1.1, 54713.4, 0.01},
      {2022.5, 0, 0, 120, 39684.7, -42.2, -10809.5, -0.06},
      {2022.5, 0, -80, 240, 6016.5, 15776.7, -52251.6, 69.13},
      {2022.5, 100, 80, 0, 6224.0, -44.5, 52527.0, -0.41},
      {2022.5, 100, 0, 120, 37694.0, -35.3, -10362.0, -0.05},
      {2022.5, 100, -80, 240, 5815.0, 14803.0, -49755.3, 68.55}}},
};

const WmmEdition* edition_named(const std::string& name) {
  for (const WmmEdition& e : wmm_editions())
    if (name == e.name) return &e;
  return nullptr;
}

// Published to a tenth of a nanotesla and a hundredth of a degree: the evaluation agrees
// to within half of that.
TEST(MagneticModelTest, MatchesThePublishedTestValuesOfTheEarlierEditions) {
  for (const EditionTestValues& table : EARLIER_EDITION_TEST_VALUES) {
    const WmmEdition* edition = edition_named(table.edition);
    ASSERT_NE(edition, nullptr) << table.edition;
    for (const EditionTestValue& v : table.values) {
      SCOPED_TRACE(::testing::Message() << table.edition << " " << v.decimal_year << " " << v.height_km
                                        << " km " << v.lat_deg << "," << v.lon_east_deg);
      const MagneticField field = magnetic_field(*edition, v.lat_deg, v.lon_east_deg, v.height_km, v.decimal_year);
      EXPECT_NEAR(field.north_nt, v.north_nt, 0.051);
      EXPECT_NEAR(field.east_nt, v.east_nt, 0.051);
      EXPECT_NEAR(field.down_nt, v.down_nt, 0.051);
      EXPECT_NEAR(magnetic_declination_deg(*edition, v.lat_deg, v.lon_east_deg, v.height_km, v.decimal_year),
                  v.declination_deg, 0.0051);
    }
  }
}

TEST(MagneticModelTest, EachEditionCoversItsFiveYearsAndTheEndsReachOut) {
  const struct {
    double decimal_year;
    const char* edition;
  } cases[] = {
      {1995.0, "WMM2010"},   {2010.0, "WMM2010"},  {2014.99, "WMM2010"}, {2015.0, "WMM2015v2"},
      {2019.5, "WMM2015v2"}, {2020.0, "WMM2020"},  {2024.99, "WMM2020"}, {2025.0, "WMM2025"},
      {2029.99, "WMM2025"},  {2030.0, "WMM2025"},  {2045.0, "WMM2025"},
  };
  for (const auto& c : cases) EXPECT_STREQ(wmm_edition_at(c.decimal_year).name, c.edition) << c.decimal_year;
  EXPECT_STREQ(newest_wmm_edition().name, "WMM2025");
  // Each edition's years end where the next one's begin.
  const auto editions = wmm_editions();
  for (std::size_t i = 0; i + 1 < editions.size(); ++i)
    EXPECT_EQ(editions[i].valid_until_year, editions[i + 1].epoch_year) << editions[i].name;
}

// The variation of 2013 data in Alaska, where the field has moved fastest: the edition of
// that date gives the chart's value, the newest edition held to 2025 a value degrees off.
TEST(MagneticVariationTest, AnEditionHoldsItsDateToItsOwnYears) {
  const WmmEdition& wmm2010 = *edition_named("WMM2010");
  const int at_2013 = magnetic_variation_west(wmm2010, 71.2854, 156.7660, 2013, 9, 19);  // Utqiagvik
  const int newest = magnetic_variation_west(71.2854, 156.7660, 2013, 9, 19);
  EXPECT_GE(std::abs(at_2013 - newest), 4) << at_2013 << " " << newest;
  EXPECT_EQ(magnetic_variation_west(wmm2010, 71.2854, 156.7660, 2005, 1, 1),
            magnetic_variation_west(wmm2010, 71.2854, 156.7660, 2010, 1, 1));
}

TEST(MagneticModelTest, StaysFiniteAtTheGeographicPoles) {
  for (double lat : {90.0, -90.0}) {
    for (double lon : {0.0, 90.0, -135.0}) {
      const MagneticField field = magnetic_field(lat, lon, 0.0, 2026.0);
      EXPECT_TRUE(std::isfinite(field.north_nt) && std::isfinite(field.east_nt) &&
                  std::isfinite(field.down_nt))
          << lat << "," << lon;
      EXPECT_TRUE(std::isfinite(magnetic_declination_deg(lat, lon, 0.0, 2026.0)));
    }
  }
  // At the pole, longitude only says which meridian is "north": the horizontal field
  // turns with it, and the total stays the same.
  const MagneticField a = magnetic_field(90.0, 0.0, 0.0, 2026.0);
  const MagneticField b = magnetic_field(90.0, 90.0, 0.0, 2026.0);
  EXPECT_NEAR(std::hypot(a.north_nt, a.east_nt), std::hypot(b.north_nt, b.east_nt), 0.01);
  EXPECT_NEAR(a.down_nt, b.down_nt, 0.01);
}

struct VariationCase {
  const char* place;
  double lat_deg, lon_west_deg;
  int year, month, day;
  int variation_west;
};

// The system's own convention: west positive, whole degrees, longitude west positive.
// Boston's compass points about 14 degrees west of true north (variation 14 W), Denver's
// about 7 east.
const VariationCase VARIATION_CASES[] = {
    {"boston_kbos", 42.3656, 71.0096, 2026, 6, 15, 14},
    {"denver_kden", 39.8617, 104.6731, 2026, 6, 15, -7},
    {"anchorage_panc", 61.1743, 149.9982, 2026, 6, 15, -14},
    {"london_egll", 51.4706, 0.4619, 2026, 6, 15, -1},
    {"sydney_yssy", -33.9461, -151.1772, 2026, 6, 15, -13},
    {"christchurch_nzch", -43.4894, -172.5322, 2026, 6, 15, -25},
    {"alert_near_north_pole", 82.5178, 62.2806, 2026, 6, 15, 39},
    {"mcmurdo_near_south_pole", -77.85, -166.67, 2026, 6, 15, -140},
};

TEST(MagneticVariationTest, IsWholeDegreesWestPositive) {
  for (const VariationCase& c : VARIATION_CASES) {
    EXPECT_EQ(magnetic_variation_west(c.lat_deg, c.lon_west_deg, c.year, c.month, c.day),
              c.variation_west)
        << c.place;
  }
}

TEST(MagneticVariationTest, AgreesWithTheDeclinationAtSeaLevel) {
  const double declination = magnetic_declination_deg(42.3656, -71.0096, 0.0, 2026.0);
  EXPECT_EQ(magnetic_variation_west(42.3656, 71.0096, 2026, 1, 1),
            static_cast<int>(std::lround(-declination)));
}

// Near the north magnetic pole the variation changes by about a degree a year, so the
// date visibly matters; outside the model's five years the nearest end is used.
TEST(MagneticVariationTest, UsesTheDateWithinTheModelsValidity) {
  const double lat = 82.5178;
  const double lon_west = 62.2806;
  EXPECT_EQ(magnetic_variation_west(lat, lon_west, 2025, 1, 1), 41);
  EXPECT_EQ(magnetic_variation_west(lat, lon_west, 2026, 6, 15), 39);
  EXPECT_EQ(magnetic_variation_west(lat, lon_west, 2030, 1, 1), 36);
  EXPECT_EQ(magnetic_variation_west(lat, lon_west, 1990, 1, 1), 41);
  EXPECT_EQ(magnetic_variation_west(lat, lon_west, 2040, 7, 1), 36);
}

struct DateCase {
  int year, month, day;
  double decimal_year;
};

TEST(DecimalYearTest, CountsDaysFromTheStartOfTheYear) {
  const DateCase cases[] = {
      {2025, 1, 1, 2025.0},
      {2025, 7, 2, 2025.0 + 182.0 / 365.0},
      {2024, 12, 31, 2024.0 + 365.0 / 366.0},
      {2028, 3, 1, 2028.0 + 60.0 / 366.0},    // leap year: 31 + 29 days before March
      {2027, 3, 1, 2027.0 + 59.0 / 365.0},
      {2100, 3, 1, 2100.0 + 59.0 / 365.0},    // not a leap year
      {2000, 3, 1, 2000.0 + 60.0 / 366.0},    // a leap year
      {2026, 13, 40, 2026.0 + 364.0 / 365.0},  // out of range: 31 December
      {2026, 2, 30, 2026.0 + 58.0 / 365.0},   // 28 February
      {2026, 0, 0, 2026.0},                   // 1 January
  };
  for (const DateCase& c : cases) {
    EXPECT_NEAR(decimal_year_of(c.year, c.month, c.day), c.decimal_year, 1e-9)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

}  // namespace
