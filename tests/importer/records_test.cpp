// The record layouts: exact bytes at the documented offsets, little-endian, and the
// designator, frequency-kind, facility-type and map-cell helpers.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "db/designator.h"
#include "db/facility_types.h"
#include "db/fields.h"
#include "db/frequency_kinds.h"
#include "db/map_cells.h"
#include "db/records.h"

namespace {

template <class R>
std::array<std::uint8_t, R::SIZE> bytes_of(const R& r) {
  std::array<std::uint8_t, R::SIZE> b{};
  encode_record(r, b.data());
  return b;
}

std::uint32_t u32_at(const std::uint8_t* b) {
  return static_cast<std::uint32_t>(b[0] | (b[1] << 8) | (b[2] << 16)) | (static_cast<std::uint32_t>(b[3]) << 24);
}

TEST(Records, WaypointFieldsSitAtTheirOffsetsLittleEndian) {
  Waypoint w;
  w.type = 18;
  set_padded(w.ident, "KBOS");
  w.lat = 0x01020304;
  w.lon = -360000;  // 10 degrees east
  w.mag_var = -14;
  w.runway_count = 6;
  w.first_runway = 0x1234;
  w.name_rec = 0x0102;
  w.city_rec = 0xFFFE;
  w.elevation = -20;
  w.first_ils = 0x0A0B;
  w.ils_count = 5;
  w.freq_count = 7;
  w.first_freq = 0xBEEF;
  const auto b = bytes_of(w);
  EXPECT_EQ(b[0], 18);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[1]), 5), "KBOS ");
  EXPECT_EQ((std::array<int, 4>{b[6], b[7], b[8], b[9]}), (std::array<int, 4>{4, 3, 2, 1}));
  EXPECT_EQ(static_cast<std::int32_t>(u32_at(&b[10])), -360000);
  EXPECT_EQ(b[14], 0xF2);  // -14
  EXPECT_EQ(b[15], 6);
  EXPECT_EQ(b[16] | b[17] << 8, 0x1234);
  EXPECT_EQ(b[18] | b[19] << 8, 0x0102);
  EXPECT_EQ(b[20] | b[21] << 8, 0xFFFE);
  EXPECT_EQ(static_cast<std::int16_t>(b[22] | b[23] << 8), -20);
  EXPECT_EQ(b[24] | b[25] << 8, 0x0A0B);
  EXPECT_EQ(b[26], 5);
  EXPECT_EQ(b[27], 7);
  EXPECT_EQ(b[28] | b[29] << 8, 0xBEEF);

  Waypoint back;
  decode_record(b.data(), back);
  EXPECT_EQ(bytes_of(back), b);
}

TEST(Records, FloatsAreSinglePrecisionLittleEndian) {
  FrequencyRecord f;
  f.kind = 5;
  f.freq = 118.3F;
  const auto b = bytes_of(f);
  std::uint32_t bits;
  std::memcpy(&bits, &f.freq, 4);
  EXPECT_EQ(b[0], 5);
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(u32_at(&b[2]), bits);
}

TEST(Records, EveryLayoutRoundTripsThroughItsBytes) {
  // Each record filled with a byte pattern (the unused bytes zero) must decode and encode
  // to the same bytes: a field left out of either direction shows up here.
  auto check = [](auto record, std::initializer_list<std::size_t> unused) {
    using R = decltype(record);
    std::array<std::uint8_t, R::SIZE> b{};
    for (std::size_t i = 0; i < R::SIZE; ++i) b[i] = static_cast<std::uint8_t>(0x41 + i);
    for (const std::size_t u : unused) b[u] = 0;
    decode_record(b.data(), record);
    EXPECT_EQ(bytes_of(record), b) << "record of " << R::SIZE << " bytes";
  };
  check(Waypoint{}, {});
  check(NameRecord{}, {});
  check(AirwayPoint{}, {});
  check(RunwayRecord{}, {13});
  check(IlsRecord{}, {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 47});
  check(FrequencyRecord{}, {1});
  check(GeoRecord{}, {});
  check(MapRecord{}, {});
  check(SuaHeader{}, {});
}

TEST(Records, SuaElementCarriesOnlyTheFieldsOfItsKind) {
  SuaElement e;
  e.dist = 1234;
  e.brg = 3599;
  e.radius = 500;
  e.arc_start = 10.0F;
  e.arc_end = 200.0F;
  e.dist2 = 777;
  e.brg2 = 900;
  set_padded(e.label_text, "ABC/12");

  e.kind = SUA_LINE;
  auto b = bytes_of(e);
  EXPECT_EQ(b[0], 'L');
  EXPECT_EQ(b[2] | b[3] << 8, 1234);
  EXPECT_EQ(b[4] | b[5] << 8, 3599);
  EXPECT_EQ(b[6] | b[7] << 8, 777);
  EXPECT_EQ(b[8] | b[9] << 8, 900);
  for (std::size_t i = 10; i < 18; ++i) EXPECT_EQ(b[i], 0) << i;

  e.kind = sua_detail_kind(SUA_ARC);
  b = bytes_of(e);
  EXPECT_EQ(b[0], 'a');
  EXPECT_EQ(b[6] | b[7] << 8, 500);
  EXPECT_EQ(b[8], 0);
  EXPECT_EQ(b[9], 0);
  float start;
  float end;
  std::memcpy(&start, &b[10], 4);
  std::memcpy(&end, &b[14], 4);
  EXPECT_EQ(start, 10.0F);
  EXPECT_EQ(end, 200.0F);

  e.kind = SUA_LABEL;
  b = bytes_of(e);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[6]), 12), "ABC/12      ");
  SuaElement back;
  decode_record(b.data(), back);
  EXPECT_EQ(back.radius, 0);  // not a field of a label
  EXPECT_EQ(padded_text(back.label_text), "ABC/12");
}



TEST(Designators, NamesAndOppositeEnds) {
  struct Case {
    std::uint8_t designator;
    const char* own;
    const char* opposite;
  };
  const Case cases[] = {
      {0x53, "19L", "01R"},
      {pack_designator(36, RUNWAY_SUFFIX_NONE), "36", "18"},
      {pack_designator(18, RUNWAY_SUFFIX_NONE), "18", "36"},
      {pack_designator(9, RUNWAY_SUFFIX_LEFT), "09L", "27R"},
      {pack_designator(27, RUNWAY_SUFFIX_RIGHT), "27R", "09L"},
      {pack_designator(4, RUNWAY_SUFFIX_CENTRE), "04C", "22C"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(runway_name(c.designator), c.own);
    EXPECT_EQ(runway_name(opposite_designator(c.designator)), c.opposite) << c.own;
  }
}

TEST(Designators, ParsePublishedNames) {
  struct Case {
    const char* text;
    int designator;  // -1: no packed form
  };
  const Case cases[] = {
      {"9", pack_designator(9, 0)},   {"09", pack_designator(9, 0)}, {"09L", pack_designator(9, 1)},
      {"36R", pack_designator(36, 2)}, {"18C", pack_designator(18, 3)}, {"0", -1},
      {"37", -1},                      {"H1", -1},                    {"09X", -1},
      {"", -1},                        {"xxx", -1},                   {"123", -1},
  };
  for (const auto& c : cases) {
    const auto d = parse_runway_name(c.text);
    if (c.designator < 0)
      EXPECT_FALSE(d) << c.text;
    else
      EXPECT_EQ(d, std::optional<std::uint8_t>(static_cast<std::uint8_t>(c.designator))) << c.text;
  }
}

TEST(FrequencyKinds, TextsOfEveryKind) {
  const char* expected[] = {"CTAF", "APPR", "DEPR", "CLNC", "TOWR", "GRND", "ATIS", "RDIO",
                            "VADV", "NAV ", "M/F ", "ATF ", "TRML", "RDIO", "A/G ", "UCOM"};
  for (int kind = 1; kind <= 16; ++kind) EXPECT_STREQ(frequency_kind_text(kind), expected[kind - 1]);
  EXPECT_STREQ(frequency_kind_text(0), "    ");
  EXPECT_STREQ(frequency_kind_text(17), "    ");
}

TEST(FacilityTypes, TextsAndClasses) {
  const std::pair<int, const char*> cases[] = {
      {1, "NDB"},      {2, "NDB/DME"}, {3, "LOM"},     {4, "VOR"},     {5, "VOR/DME"},
      {6, "VORTAC"},   {12, "BALLOON"}, {13, "SEAPLN"}, {14, "GLIDER"}, {15, "HELI"},
      {16, "AIRPORT"}, {17, "ULTRAL"},  {18, "AIRPORT"}, {19, "AIRPORT"}, {32, "AIRPORT"},
      {129, "XTN"},    {134, "XTN"},    {135, "UNKNOWN"}, {0, "UNKNOWN"}, {7, "UNKNOWN"},
      {128, "UNKNOWN"}, {83, "UNKNOWN"}};
  for (const auto& [code, name] : cases)
    EXPECT_STREQ(facility_type_name(static_cast<std::uint8_t>(code)), name) << code;
  EXPECT_TRUE(is_map_airport_type(32));
  EXPECT_FALSE(is_map_airport_type(16));
  EXPECT_TRUE(has_runway_lines(14));
  EXPECT_FALSE(has_runway_lines(15));
}

TEST(MapCells, BandsTruncateTowardZero) {
  EXPECT_EQ(lat_cell_of(-17999), 180);  // -0.49 degrees shares the band of +0.49
  EXPECT_EQ(lat_cell_of(17999), 180);
  EXPECT_EQ(lat_cell_of(18000), 181);
  EXPECT_EQ(lat_cell_of(42 * 36000), 264);
  EXPECT_EQ(lon_cell_of(71 * 36000 + 100), 502);  // 71 W
  EXPECT_EQ(lon_cell_of(-360000), 340);            // 10 E
  EXPECT_EQ(cell_key(264, 502), 264u * 720 + 502);
  EXPECT_DOUBLE_EQ(cell_corner_lat_deg(264), 42.0);
  EXPECT_DOUBLE_EQ(cell_corner_lon_deg(502), 71.0);
  EXPECT_DOUBLE_EQ(cell_corner_lon_deg(340), -10.0);

}

}  // namespace
