// The airport and facility information page drawn from small database files.
#include "plan/facility_page.h"

#include <gtest/gtest.h>

#include "db/designator.h"
#include "db/facility_types.h"
#include "db/frequency_kinds.h"
#include "db/lookup_fixture.h"
#include "plan/facility_data.h"
#include "support/test_host.h"
#include "ui/screen.h"

namespace {

std::string row_text(int row, int col, std::size_t count) {
  return screen_row(row).substr(col, count);
}

RunwayRecord runway(int number, int suffix, std::int16_t length) {
  RunwayRecord r;
  r.designator = pack_designator(number, suffix);
  r.length = length;
  return r;
}
IlsRecord approach(int number, int suffix) {
  IlsRecord r;
  r.designator = pack_designator(number, suffix);
  return r;
}
FrequencyRecord frequency(std::int8_t kind, float mhz) {
  FrequencyRecord f;
  f.kind = kind;
  f.freq = mhz;
  return f;
}

// wp.db: 0 an airport with two runways, an ILS to 09L and three frequencies (tower
// twice, ground, all stored out of order with a repeat); 1 a VOR; 2 an airport with eight
// runway records; 3 an airport with frequencies of eleven kinds.
class FacilityPage : public ::testing::Test {
 protected:
  void SetUp() override {
    set_video_mode(7);
    Waypoint airport = make_waypoint(FAC_AIRPORT_18, "KXYZ", 42.3631, 71.0064, 14);
    airport.name_rec = 1;
    airport.city_rec = 1;
    airport.elevation = 20;
    airport.runway_count = 2;
    airport.first_runway = 1;
    airport.ils_count = 1;
    airport.first_ils = 1;
    airport.freq_count = 4;
    airport.first_freq = 1;
    Waypoint vor = make_waypoint(FAC_VOR_DME, "XYZ", 42.3575, 70.98944, -14);
    vor.name_rec = 2;
    vor.freq_count = 1;
    vor.first_freq = 5;
    Waypoint many_runways = make_waypoint(FAC_AIRPORT_19, "KRWY", 43.0, 72.0);
    many_runways.runway_count = 8;
    many_runways.first_runway = 3;
    Waypoint many_kinds = make_waypoint(FAC_AIRPORT_32, "KFRQ", 43.0, 72.0);
    many_kinds.freq_count = 13;
    many_kinds.first_freq = 6;
    card.write_wp({airport, vor, many_runways, many_kinds});

    card.write("NAME.DB", std::vector{make_name("GENERAL EDWARD LAWRENCE LOGAN INTL", 1),
                                      make_name("BOSTON", 2)});
    card.write("CITY.DB", std::vector{make_name("BOSTON", 1)});
    std::vector<RunwayRecord> runways{runway(9, RUNWAY_SUFFIX_LEFT, 7000),
                                      runway(15, RUNWAY_SUFFIX_RIGHT, 10083)};
    for (int i = 1; i <= 8; ++i)
      runways.push_back(runway(i, RUNWAY_SUFFIX_NONE, static_cast<std::int16_t>(1000 * i)));
    card.write("rwy.db", runways);
    card.write("ils.db", std::vector{approach(9, RUNWAY_SUFFIX_LEFT)});
    std::vector<FrequencyRecord> frequencies{
        frequency(FREQ_GROUND, 121.9F), frequency(FREQ_TOWER, 118.3F),
        frequency(FREQ_TOWER, 118.3F), frequency(FREQ_TOWER, 119.1F), frequency(FREQ_NAV, 112.7F)};
    // Eleven kinds, the first with three frequencies: 14 rows would be needed.
    frequencies.push_back(frequency(1, 122.8F));
    frequencies.push_back(frequency(1, 122.9F));
    frequencies.push_back(frequency(1, 123.0F));
    for (std::int8_t kind = 2; kind <= 11; ++kind)
      frequencies.push_back(frequency(kind, 120.0F + kind));
    card.write("frq.db", frequencies);
  }
  CardDir card;
  TestHost host;
};

TEST_F(FacilityPage, AnAirportShowsElevationRunwaysAndFrequencies) {
  show_facility_page(0);
  EXPECT_EQ(row_text(0, 0, 40), "KXYZ  AIRPORT GENERAL EDWARD LAWRENCE LO");
  EXPECT_EQ(row_text(1, 0, 40), "CITY: BOSTON                            ");
  EXPECT_EQ(row_text(2, 0, 40), "LAT: 42:21.78  LON: 071:00.38  MVAR: 14W");
  EXPECT_EQ(row_text(3, 0, 30), "ELEV 20            FREQUENCIES");
  EXPECT_EQ(row_text(4, 0, 40), "RUNWAYS            TOWR  118.300 119.100");
  EXPECT_EQ(row_text(5, 0, 32), "09L/27R  7000      GRND  121.900");
  EXPECT_EQ(row_text(6, 0, 20), "15R/33L 10083       ");
  // The end with an approach is inverse, its partner and the length are not.
  EXPECT_EQ(screen_attr_row(5).substr(0, 13), "IIINNNNNNNNNN");
  EXPECT_EQ(screen_attr_row(6).substr(0, 13), std::string(13, 'N'));
  EXPECT_EQ(row_text(7, 0, 40), std::string(40, ' '));
}

TEST_F(FacilityPage, ANavaidShowsItsFirstFrequencyAndNoAirportRows) {
  show_facility_page(1);
  EXPECT_EQ(row_text(0, 0, 40), "XYZ   VOR/DME BOSTON                    ");
  EXPECT_EQ(row_text(1, 0, 40), "CITY:                                   ");
  EXPECT_EQ(row_text(2, 0, 40), "LAT: 42:21.45  LON: 070:59.36  MVAR: 14E");
  EXPECT_EQ(row_text(3, 0, 40), "FREQUENCY:  112.700                     ");
  for (int row = 4; row < 16; ++row) EXPECT_EQ(row_text(row, 0, 40), std::string(40, ' ')) << row;
}

// Sydney, Zurich: the position row keeps the variation on the screen.
TEST_F(FacilityPage, SouthAndEastPositionsKeepTheWholeRow) {
  card.write_wp({make_waypoint(FAC_AIRPORT_18, "YSSY", -33.94681, -151.17614, -13),
                 make_waypoint(FAC_AIRPORT_18, "LSZH", 47.46472, -8.54917, -3),
                 make_waypoint(FAC_AIRPORT_18, "SCEL", -33.393, 70.786, -3)});
  show_facility_page(0);
  EXPECT_EQ(row_text(2, 0, 40), "LAT: -33:56.80 LON: -151:10.56 MVAR: 13E");
  clear_screen();
  show_facility_page(1);
  EXPECT_EQ(row_text(2, 0, 40), "LAT: 47:27.88 LON: -008:32.95 MVAR:  3E ");
  clear_screen();
  show_facility_page(2);
  EXPECT_EQ(row_text(2, 0, 40), "LAT: -33:23.58 LON: 070:47.16 MVAR:  3E ");
}

TEST_F(FacilityPage, RunwaysAndFrequenciesStopAtTheirLimits) {
  show_facility_page(2);
  EXPECT_EQ(row_text(10, 0, 13), "06/24    6000");
  EXPECT_EQ(row_text(11, 0, 40), std::string(40, ' ')) << "only six runways";
  EXPECT_EQ(row_text(3, 19, 11), "           ") << "no frequencies";

  show_facility_page(3);
  EXPECT_EQ(row_text(4, 19, 21), "CTAF  122.800 122.900");
  EXPECT_EQ(row_text(5, 19, 21), "      123.000        ");
  EXPECT_EQ(row_text(6, 19, 13), "APPR  122.000");
  EXPECT_EQ(row_text(15, 19, 13), "M/F   131.000");  // kind 11 on the last row
  FacilityData facility;
  ASSERT_TRUE(read_facility(3, facility));
  EXPECT_EQ(facility.frequencies.size(), 13u);
}

TEST_F(FacilityPage, MissingFilesEmptyTheirPartsAndABadIndexDrawsNothing) {
  show_facility_page(4);  // past the end of wp.db
  for (int row = 0; row < 16; ++row) EXPECT_EQ(row_text(row, 0, 40), std::string(40, ' ')) << row;

  for (const char* name : {"NAME.DB", "CITY.DB", "rwy.db", "ils.db"})
    std::filesystem::remove(card / name);
  show_facility_page(0);
  EXPECT_EQ(row_text(0, 0, 40), "KXYZ  AIRPORT                           ");
  EXPECT_EQ(row_text(4, 0, 7), "       ");
  EXPECT_EQ(row_text(4, 19, 21), "TOWR  118.300 119.100");
}

TEST(FrequencyList, RepeatsAreDroppedAndTwentyAreKept) {
  CardDir card;
  std::vector<FrequencyRecord> records;
  for (int i = 0; i < 25; ++i)
    records.push_back(
        frequency(static_cast<std::int8_t>(16 - i % 16), 118.0F + 0.025F * static_cast<float>(i)));
  records.insert(records.begin() + 1, records[0]);  // a repeat takes no place
  card.write("frq.db", records);
  Waypoint w;
  w.first_freq = 1;
  w.freq_count = static_cast<std::uint8_t>(records.size());
  const std::vector<FrequencyRecord> list = read_frequency_list(w);
  ASSERT_EQ(list.size(), 20u);
  for (std::size_t i = 1; i < list.size(); ++i) EXPECT_LE(list[i - 1].kind, list[i].kind);
  // The twenty are the first twenty distinct ones read: 118.000 to 118.475.
  float highest = 0.0F;
  for (const FrequencyRecord& f : list) highest = std::max(highest, f.freq);
  EXPECT_FLOAT_EQ(highest, 118.0F + 0.025F * 19);
}

}  // namespace
