// The mapping decisions, as tables of cases: airport kinds, frequency kinds, navaid types
// and names, intersection codes, runway designators, the validity text, the text folding.
#include <gtest/gtest.h>

#include "airac.h"
#include "db/designator.h"
#include "db/facility_types.h"
#include "db/frequency_kinds.h"
#include "mapping.h"
#include "text_fold.h"

namespace {

using namespace crvdb;

AptAirport airport(int code, const std::string& name, std::vector<int> freq_rows = {}, bool tower_flag = false) {
  AptAirport a;
  a.header_code = code;
  a.name = name;
  a.tower_flag = tower_flag;
  for (const int r : freq_rows) a.freqs.push_back({r, 122800, ""});
  return a;
}

TEST(Mapping, AirportKinds) {
  struct Case {
    AptAirport a;
    int type;
  };
  const Case cases[] = {
      {airport(1, "Logan Intl", {54, 53}), FAC_AIRPORT_18},
      {airport(1, "Westerly State", {51}, true), FAC_AIRPORT_19},  // tower flag but no tower row
      {airport(1, "Flag Only Field", {}, true), FAC_AIRPORT_18},    // no frequencies: the flag counts
      {airport(1, "Quiet Field"), FAC_AIRPORT_19},
      {airport(17, "[H] Mass General Hospital"), FAC_HELI},
      {airport(1, "[H] Rooftop"), FAC_HELI},
      {airport(16, "[S] Harbor"), FAC_SEAPLANE},
      {airport(1, "[X] CLOSED Kai Tak", {54}), FAC_AIRPORT_16},
      {airport(1, "Balloon Port At Dingley Dell"), FAC_BALLOON},
      {airport(1, "Valley Gliderport"), FAC_GLIDER},
      {airport(1, "Segelfluggelaende Hahnweide"), FAC_GLIDER},
      {airport(1, "Glidden Field"), FAC_AIRPORT_19},  // not a glider field
      {airport(1, "Sky Ultralight Park"), FAC_ULTRALIGHT},
      {airport(1, "Westover ARB", {54}), FAC_AIRPORT_32},
      {airport(1, "Ramstein AB"), FAC_AIRPORT_32},
      {airport(1, "Fort Devens AAF"), FAC_AIRPORT_32},
      {airport(1, "Abbey Road"), FAC_AIRPORT_19},  // "AB" only as a whole word
  };
  for (const auto& c : cases) EXPECT_EQ(airport_type(c.a), c.type) << c.a.name;
}

TEST(Mapping, AirportNamesLoseTheirTags) {
  EXPECT_EQ(airport_name(airport(17, "[H] Mass General Hospital")), "MASS GENERAL HOSPITAL");
  EXPECT_EQ(airport_name(airport(1, "[X] CLOSED Kai Tak")), "CLOSED KAI TAK");
  EXPECT_EQ(airport_name(airport(1, "[X] Plattsburgh")), "CLOSED PLATTSBURGH");
  EXPECT_EQ(airport_name(airport(1, "Bar Harbor/Hancock Co.")), "BAR HARBOR HANCOCK CO");
}

TEST(Mapping, FrequencyKinds) {
  struct Case {
    int row;
    const char* name;
    int kind;
  };
  const Case cases[] = {
      {50, "ATIS", FREQ_ATIS},         {50, "AWOS-3", FREQ_ATIS},        {51, "CTAF/UNICOM", FREQ_CTAF},
      {51, "UNICOM", FREQ_UNICOM},     {51, "UNIC", FREQ_UNICOM},        {51, "MULTICOM", FREQ_CTAF},
      {51, "ATF", FREQ_ATF},           {51, "MF", FREQ_MF},              {51, "A/G", FREQ_AIR_GROUND},
      {51, "BANGOR RADIO", FREQ_RADIO}, {52, "CLNC DEL", FREQ_CLEARANCE}, {53, "GND", FREQ_GROUND},
      {54, "TWR", FREQ_TOWER},         {55, "BOSTON APP", FREQ_APPROACH}, {55, "POTOMAC APP/DEP", FREQ_APPROACH},
      {55, "BOSTON DEP", FREQ_DEPARTURE}, {56, "DEP", FREQ_DEPARTURE},
  };
  for (const auto& c : cases) EXPECT_EQ(frequency_kind({c.row, 120000, c.name}), c.kind) << c.row << " " << c.name;
}

TEST(Mapping, NavaidTypesFromNamesAndNeighbours) {
  EXPECT_EQ(vor_type("BOSTON VORTAC", false, false), FAC_VORTAC);
  EXPECT_EQ(vor_type("GARDNER VOR-DME", false, false), FAC_VOR_DME);
  EXPECT_EQ(vor_type("PLAIN VOR", false, false), FAC_VOR);
  EXPECT_EQ(vor_type("PLAIN VOR", true, false), FAC_VOR_DME);
  EXPECT_EQ(vor_type("PLAIN VOR", true, true), FAC_VORTAC);
  EXPECT_EQ(ndb_type("NORTH NDB", false, false), FAC_NDB);
  EXPECT_EQ(ndb_type("NORTH NDB", true, false), FAC_LOM);
  EXPECT_EQ(ndb_type("LYNDY LOM", false, false), FAC_LOM);
  EXPECT_EQ(ndb_type("KLINE (LOM) NDB", false, false), FAC_LOM);
  EXPECT_EQ(ndb_type("DEMO NDB-DME", false, false), FAC_NDB_DME);
  EXPECT_EQ(ndb_type("DEMO NDB", false, true), FAC_NDB_DME);
  EXPECT_EQ(navaid_name("BOSTON VORTAC"), "BOSTON");
  EXPECT_EQ(navaid_name("KLINE (LOM) NDB"), "KLINE");
  EXPECT_EQ(navaid_name("ST. JOHN'S VOR-DME"), "ST JOHN S");
  EXPECT_EQ(navaid_name("NDB"), "NDB");  // a name that is only a type word keeps it
}

TEST(Mapping, IntersectionCodes) {
  EXPECT_EQ(intersection_type({true, false, false, false}), 129);
  EXPECT_EQ(intersection_type({false, true, false, false}), 130);
  EXPECT_EQ(intersection_type({true, true, false, false}), 131);
  EXPECT_EQ(intersection_type({false, false, false, false}), 132);
  EXPECT_EQ(intersection_type({true, false, true, false}), 133);
  EXPECT_EQ(intersection_type({true, false, false, true}), 134);
  EXPECT_TRUE(is_grid_ident("5040N"));
  EXPECT_TRUE(is_grid_ident("50N40"));
  EXPECT_FALSE(is_grid_ident("BOSOX"));
  EXPECT_FALSE(is_grid_ident("504N"));
}

TEST(Mapping, RunwayEndsWithOtherSuffixesKeepTheirNumber) {
  EXPECT_EQ(runway_end_designator("01T"), pack_designator(1, RUNWAY_SUFFIX_NONE));
  EXPECT_EQ(runway_end_designator("04S"), pack_designator(4, RUNWAY_SUFFIX_NONE));
  EXPECT_EQ(runway_end_designator("27R"), pack_designator(27, RUNWAY_SUFFIX_RIGHT));
  EXPECT_FALSE(runway_end_designator("xxx"));
  // Heading 0.4 true with 15 W is 15.4 magnetic: runway 2; 355 true with 14 E is 341: 34.
  EXPECT_EQ(designator_from_heading(0.4, 15), pack_designator(2, RUNWAY_SUFFIX_NONE));
  EXPECT_EQ(designator_from_heading(355.0, -14), pack_designator(34, RUNWAY_SUFFIX_NONE));
  EXPECT_EQ(designator_from_heading(2.0, 0), pack_designator(36, RUNWAY_SUFFIX_NONE));
}

TEST(Validity, AiracCyclesAndLiteralTexts) {
  struct Case {
    const char* cycle;
    const char* text;
  };
  const Case cases[] = {
      {"2001", "02 JAN 2020 TO 29 JAN 2020"},
      {"2510", "02 OCT 2025 TO 29 OCT 2025"},
      {"1310", "19 SEP 2013 TO 16 OCT 2013"},
      {"2013.10", "19 SEP 2013 TO 16 OCT 2013"},
      {"1313", "12 DEC 2013 TO 08 JAN 2014"},
      {"2014", "31 DEC 2020 TO 27 JAN 2021"},  // 2020 has 14 cycles
      {"1914", "1914                      "},  // 2019 has 13: taken as text
      {"SAMPLE", "SAMPLE                    "},
      {"A VERY LONG VALIDITY TEXT THAT IS CUT", "A VERY LONG VALIDITY TEXT "},
  };
  for (const auto& c : cases) {
    const Validity v = validity_of_cycle(c.cycle);
    EXPECT_EQ(v.text, c.text) << c.cycle;
    EXPECT_EQ(v.text.size(), VALIDITY_TEXT_SIZE);
  }
}

TEST(TextFold, Utf8Latin1AndMojibake) {
  EXPECT_EQ(name_text("Z\xc3\xbcrich-S\xc3\xbc" "d"), "ZURICH SUD");  // UTF-8
  EXPECT_EQ(name_text("Z\xfcrich"), "ZURICH");                       // Latin-1
  EXPECT_EQ(name_text("\xc5\x81\xc3\xb3" "d\xc5\xba"), "LODZ");       // Latin Extended-A
  EXPECT_EQ(name_text("  Bar  Harbor / Hancock  "), "BAR HARBOR HANCOCK");
  EXPECT_EQ(ident_text("kbos"), "KBOS");
  EXPECT_EQ(ident_text("X-RAY"), "");
  EXPECT_EQ(ident_text("\xc3\x80\xc3\x8e"), "AI");
}

}  // namespace
