// Every decoding example of the five interfaces, and the deliberate changes: checksums,
// fix status, any GPS talker, line-feed endings, and the variation from the magnetic
// model when the receiver gives none.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "link/fields.h"
#include "nav/magnetic_model.h"
#include "link/link_fixture.h"

namespace {

struct ValidCase {
  const char* name;
  char interface;
  std::string stream;
  const char* lat;
  const char* lon;
  const char* magvar;  // nullptr: from the magnetic model (checked separately)
  const char* speed;
  const char* track;
  std::int32_t fix_time;  // -1: the system clock
};

// Fixes near Munich (RMC) and Vancouver (GLL and VTG), the usual worked examples of NMEA 0183.
const std::string MUNICH_RMC = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";
const std::string GLL = "$GPGLL,4916.45,N,12311.12,W,225444,A\r\n";
const std::string VANCOUVER_VTG = "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K\r\n";
const std::string APOLLO = "\x02" "AN 48 0704\rBE 011 3100\rC350\rD022\rQE15\r\x03";

std::string lower_hex_rmc() {
  std::string s = nmea("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
  for (char& c : s)
    if (c >= 'A' && c <= 'F' && &c > &s[s.find('*')]) c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string rmc_from(const char* talker) {
  return nmea(std::string(talker) + "RMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
}

// A precise receiver's sentences, longer than NMEA's 82 characters: minutes to eight
// decimals (the RMC is 87 characters), and for GLL and VTG twenty more digits, as no
// receiver sends them but as long as the longest.
const std::string PRECISE_RMC =
    "$GPRMC,183015.40,A,4727.12345678,N,12218.98765432,W,0.052,211.407,030127,15.2512,E,D*2F\r\n";
const std::string MORE_DIGITS(20, '0');
std::string precise_gll(const std::string& talker, const std::string& mode) {
  return nmea(talker + "GLL,4727.12345678" + MORE_DIGITS + ",N,12218.98765432" + MORE_DIGITS + ",W,183015.40,A" + mode);
}
std::string precise_vtg(const std::string& talker, const std::string& mode) {
  return nmea(talker + "VTG,211.407" + MORE_DIGITS + ",T,196.156" + MORE_DIGITS + ",M,0.052" + MORE_DIGITS +
              ",N,0.096,K" + mode);
}

const ValidCase VALID[] = {
    {"Gps1MunichRmc", '1', MUNICH_RMC, "N480703", "E0113100", "003W", "022", "084", 45319},
    {"Gps2VancouverGllVtg", '2', GLL + VANCOUVER_VTG, "N491645", "W1231112", "020E", "005", "054", -1},
    {"Lor1", '3', "$LCGLL,4916.45,N,12311.12,W,225444,A\r\n$LCVTG,054.7,T,044.4,M,005.5,N,010.2,K\r\n",
     "N491645", "W1231112", "010E", "005", "054", -1},
    {"Lor2", '4', "$LCRMA,A,4807.03,N,01131.00,E,,,005.5,054.7,003.1,W\r\n", "N480703", "E0113100",
     "003W", "005", "054", -1},
    {"ApolloTrackNotReduced", '5', APOLLO, "N480704", "E0113100", "015E", "022", "365", -1},
    {"ApolloNegativeTrackBroughtBack", '5', "\x02" "AN 48 0704\rBE 011 3100\rC005\rD022\rQW15\r\x03",
     "N480704", "E0113100", "015W", "022", "350", -1},
    {"ChecksumLowerCaseHex", '1', lower_hex_rmc(), "N480703", "E0113100", "003W", "022", "084", 45319},
    {"TalkerGN", '1', rmc_from("GN"), "N480703", "E0113100", "003W", "022", "084", 45319},
    {"TalkerGL", '1', rmc_from("GL"), "N480703", "E0113100", "003W", "022", "084", 45319},
    {"TalkerGA", '1', rmc_from("GA"), "N480703", "E0113100", "003W", "022", "084", 45319},
    {"TalkerBD", '1', rmc_from("BD"), "N480703", "E0113100", "003W", "022", "084", 45319},
    {"Gps2TalkerGN", '2', nmea("GNGLL,4916.45,N,12311.12,W,225444,A,A") + nmea("GNVTG,054.7,T,034.4,M,005.5,N,010.2,K,A"),
     "N491645", "W1231112", "020E", "005", "054", -1},
    {"LineFeedAlone", '1', nmea("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", "\n"),
     "N480703", "E0113100", "003W", "022", "084", 45319},
    {"Nmea23ModeA", '1', nmea("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W,A"),
     "N480703", "E0113100", "003W", "022", "084", 45319},
    {"MoreDecimalsCutNotRounded", '1', nmea("GNRMC,123519.00,A,4807.03899,S,01131.99999,W,1022.9,359.9,230394,,,A"),
     "S480703", "W0113199", nullptr, "022", "359", 45319},
    {"Gps2StandingStillSendsNoTrack", '2', GLL + nmea("GPVTG,,T,,M,0.012,N,0.022,K,A"),
     "N491645", "W1231112", nullptr, "000", "000", -1},
    {"StationaryTrackEmpty", '1', nmea("GPRMC,123519,A,4807.038,N,01131.000,E,0.0,,230394,003.1,E"),
     "N480703", "E0113100", "003E", "000", "000", 45319},
    {"Lor1VariationAcrossNorth", '3', "$LCGLL,4916.45,N,12311.12,W,225444,A\r\n$LCVTG,005.0,T,355.0,M,005.5,N,010.2,K\r\n",
     "N491645", "W1231112", "010E", "005", "005", -1},
    {"Lor1WestVariationAcrossNorth", '3', "$LCGLL,4916.45,N,12311.12,W,225444,A\r\n$LCVTG,355.0,T,005.0,M,005.5,N,010.2,K\r\n",
     "N491645", "W1231112", "010W", "005", "355", -1},
    {"Gps1PreciseReceiver", '1', PRECISE_RMC, "N472712", "W1221898", "015E", "000", "211", 66615},
    {"Gps2PreciseReceiver", '2', precise_gll("GN", ",D") + precise_vtg("GN", ",D"), "N472712", "W1221898", "015E",
     "000", "211", -1},
    {"Lor1PreciseReceiver", '3', precise_gll("LC", "") + precise_vtg("LC", ""), "N472712", "W1221898", "015E", "000",
     "211", -1},
    {"Lor2PreciseReceiver", '4',
     nmea("LCRMA,A,4727.12345678,N,12218.98765432,W,12345.678901,54321.098765,0.052,211.407,15.2512,E"), "N472712",
     "W1221898", "015E", "000", "211", -1},
    {"NoChecksumUsedAsBefore", '1', "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W\r\n",
     "N480703", "E0113100", "003W", "022", "084", 45319},
};

class ValidDecode : public LinkTest, public ::testing::WithParamInterface<ValidCase> {};

TEST_P(ValidDecode, GivesTheTexts) {
  const ValidCase& c = GetParam();
  const NavFix fix = decode(c.interface, c.stream);
  ASSERT_FALSE(aborted) << "no valid fix; screen:\n" << screen_text();
  EXPECT_STREQ(fix.lat_text, c.lat);
  EXPECT_STREQ(fix.lon_text, c.lon);
  if (c.magvar) {
    EXPECT_STREQ(fix.magvar_text, c.magvar);
  }
  EXPECT_STREQ(fix.speed_text, c.speed);
  EXPECT_STREQ(fix.track_text, c.track);
  EXPECT_EQ(fix.fix_time, c.fix_time >= 0 ? c.fix_time : clock_seconds());
}

INSTANTIATE_TEST_SUITE_P(Decoding, ValidDecode, ::testing::ValuesIn(VALID),
                         [](const auto& entry) { return std::string(entry.param.name); });

// The variation text the magnetic model gives at a position and date.
std::string model_text(double lat, double lon_west, int year, int month, int day) {
  const int west = magnetic_variation_west(lat, lon_west, year, month, day);
  char text[16];
  std::snprintf(text, sizeof text, "%03d%c", std::abs(west), west > 0 ? 'W' : 'E');
  return text;
}

struct ModelCase {
  const char* name;
  char interface;
  std::string stream;
  double lat, lon_west;
  int year, month, day;
};

// Boston: about 14 degrees west, so a sign error cannot pass.
const ModelCase MODEL[] = {
    {"RmcEmptyVariation", '1', nmea("GPRMC,123519,A,4221.50,N,07103.00,W,022.4,084.4,150625,,,A"),
     42 + 21.5 / 60, 71 + 3.0 / 60, 2025, 6, 15},
    {"RmcVariationBeyond180", '1', nmea("GPRMC,123519,A,4221.50,N,07103.00,W,022.4,084.4,150625,200.0,W"),
     42 + 21.5 / 60, 71 + 3.0 / 60, 2025, 6, 15},
    {"RmcVariationNotANumber", '1', nmea("GPRMC,123519,A,4221.50,N,07103.00,W,022.4,084.4,150625,1x,W"),
     42 + 21.5 / 60, 71 + 3.0 / 60, 2025, 6, 15},
    {"RmcNoDateTakesTheClock", '1', nmea("GPRMC,123519,A,4221.50,N,07103.00,W,022.4,084.4,,,"),
     42 + 21.5 / 60, 71 + 3.0 / 60, 1995, 3, 5},
    {"VtgStandingStill", '2', nmea("GNGLL,4221.50,N,07103.00,W,123519,A,A") + nmea("GNVTG,,T,,M,0.004,N,0.008,K,A"),
     42 + 21.5 / 60, 71 + 3.0 / 60, 1995, 3, 5},
    {"Lor1EmptyMagneticTrack", '3', "$LCGLL,4221.50,N,07103.00,W,123519,A\r\n$LCVTG,084.4,T,,M,022.4,N,041.5,K\r\n",
     42 + 21.5 / 60, 71 + 3.0 / 60, 1995, 3, 5},
    {"Lor2NoVariation", '4', "$LCRMA,A,4221.50,N,07103.00,W,,,005.5,054.7,,\r\n", 42 + 21.5 / 60, 71 + 3.0 / 60,
     1995, 3, 5},
    {"Lor2HemisphereWithoutVariation", '4', "$LCRMA,A,4221.50,N,07103.00,W,,,005.5,054.7,,W\r\n", 42 + 21.5 / 60,
     71 + 3.0 / 60, 1995, 3, 5},
    {"VtgEmptyMagneticTrack", '2', nmea("GNGLL,4221.50,N,07103.00,W,123519,A,A") + nmea("GNVTG,084.4,T,,M,022.4,N,041.5,K,A"),
     42 + 21.5 / 60, 71 + 3.0 / 60, 1995, 3, 5},
};

class ModelVariation : public LinkTest, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(ModelVariation, ComesFromTheMagneticModel) {
  const ModelCase& c = GetParam();
  const NavFix fix = decode(c.interface, c.stream);
  ASSERT_FALSE(aborted) << screen_text();
  EXPECT_EQ(fix.magvar_text, model_text(c.lat, c.lon_west, c.year, c.month, c.day));
  EXPECT_EQ(fix.magvar_text[3], 'W');
}

TEST(ReceiverDate, IsSixDigitsThatNameADay) {
  int year = 0, month = 0, day = 0;
  EXPECT_TRUE(ddmmyy_date("290224", year, month, day));
  EXPECT_EQ(year, 2024);
  EXPECT_EQ(month, 2);
  EXPECT_EQ(day, 29);
  EXPECT_TRUE(ddmmyy_date("311299", year, month, day));
  EXPECT_EQ(year, 1999);
  for (const char* text : {"290225", "000000", "011300", "320125", "15062", "1506250", "15O625", ""})
    EXPECT_FALSE(ddmmyy_date(text, year, month, day)) << text;
  EXPECT_EQ(year, 1999);  // a refused date sets nothing
}

INSTANTIATE_TEST_SUITE_P(Decoding, ModelVariation, ::testing::ValuesIn(MODEL),
                         [](const auto& entry) { return std::string(entry.param.name); });

// Streams that never give a usable fix: the reader keeps trying and says so, with the
// texts it read for diagnosis.
struct RejectedCase {
  const char* name;
  char interface;
  std::string stream;
};

const RejectedCase REJECTED[] = {
    {"BadChecksum", '1', "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B\r\n"},
    {"ChecksumNotHex", '1', "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*G1\r\n"},
    {"RmcStatusVoid", '1', nmea("GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W")},
    {"RmcModeNone", '1', nmea("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W,N")},
    {"GllStatusVoid", '2', nmea("GPGLL,4916.45,N,12311.12,W,225444,V,N") + VANCOUVER_VTG},
    {"LoranVtgWithoutTrueTrack", '3', "$LCGLL,4916.45,N,12311.12,W,225444,A\r\n$LCVTG,,T,,M,0.0,N,0.0,K\r\n"},
    {"BadVtgChecksum", '2', GLL + "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*00\r\n"},
    {"TooFewFields", '1', nmea("GPRMC,123519,A,4807.038,N")},
    {"LettersInNumbers", '1', nmea("GPRMC,123519,A,48O7.038,N,01131.000,E,022.4,084.4,230394,003.1,W")},
    {"ShortLatitude", '1', nmea("GPRMC,123519,A,4807.0,N,01131.000,E,022.4,084.4,230394,003.1,W")},
    {"NulInSentence", '1', std::string("$GPRMC,123519,A,4807.038,N,0") + '\0' + "1131.000,E,022.4,084.4,230394,003.1,W\r\n"},
    {"Overlong", '1', "$GPRMC," + std::string(2000, '7') + "\r\n"},
    {"Lor2StatusVoid", '4', "$LCRMA,V,4807.03,N,01131.00,E,,,005.5,054.7,003.1,W\r\n"},
    {"Lor1GllStatusVoid", '3', "$LCGLL,4916.45,N,12311.12,W,225444,V\r\n$LCVTG,054.7,T,044.4,M,005.5,N,010.2,K\r\n"},
    {"HemisphereMissing", '4', "$LCRMA,A,4807.03,,01131.00,E,,,005.5,054.7,003.1,W\r\n"},
    // Longer than NMEA's 82 characters, and nothing proves them whole.
    {"Gps1PreciseWithoutChecksum", '1', without_checksum(PRECISE_RMC)},
    {"Gps2PreciseWithoutChecksum", '2', without_checksum(precise_gll("GN", ",D")) + precise_vtg("GN", ",D")},
    {"Lor2PreciseWithBadChecksum", '4',
     "$LCRMA,A,4727.12345678,N,12218.98765432,W,12345.678901,54321.098765,0.052,211.407,15.2512,E*00\r\n"},
    {"ApolloWithoutVariation", '5', "\x02" "AN 48 0704\rBE 011 3100\rC350\rD022\r\x03"},
};

class RejectedDecode : public LinkTest, public ::testing::WithParamInterface<RejectedCase> {};

TEST_P(RejectedDecode, ShowsTheDiagnosisUntilEsc) {
  const RejectedCase& c = GetParam();
  decode(c.interface, c.stream, 0, 8000);
  EXPECT_TRUE(aborted) << "a fix was accepted";
  EXPECT_EQ(row_text(2), " 3-WAITING FOR NAV") << screen_text();
  EXPECT_EQ(screen_row(3)[1], '>') << screen_text();
}

INSTANTIATE_TEST_SUITE_P(Decoding, RejectedDecode, ::testing::ValuesIn(REJECTED),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(LinkTest, LoranInterfacesKeepTheLoranTalker) {
  decode('3', GLL + VANCOUVER_VTG, 0, 12000);
  EXPECT_TRUE(aborted);
  EXPECT_EQ(row_text(2), " 2-WAITING FOR NAV");
}

TEST_F(LinkTest, FixTimePassesMidnight) {
  const NavFix fix = decode('1', nmea("GPRMC,000005,A,4807.038,N,01131.000,E,022.4,084.4,240394,003.1,W"), 86390);
  ASSERT_FALSE(aborted);
  EXPECT_EQ(fix.fix_time, 86405);
}

TEST_F(LinkTest, RepeatedTimeStampIsReadPast) {
  const std::string first = nmea("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
  const std::string next = nmea("GPRMC,123520,A,4807.100,N,01131.000,E,022.4,084.4,230394,003.1,W");
  const NavFix fix = decode('1', first + first + first + next, 45319);
  ASSERT_FALSE(aborted);
  EXPECT_EQ(fix.fix_time, 45320);
  EXPECT_STREQ(fix.lat_text, "N480710");
}

TEST_F(LinkTest, EmptyVariationWithoutPositionStaysInvalid) {
  decode('1', nmea("GPRMC,123519,A,,,,,022.4,084.4,230394,,"), 0, 8000);
  EXPECT_TRUE(aborted);
  EXPECT_EQ(row_text(2), " 3-WAITING FOR NAV");
}

TEST_F(LinkTest, NewestSentenceOfAnyTalkerWins) {
  serial_start();
  const std::string older = nmea("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
  const std::string newer = nmea("GNRMC,123520,A,4807.100,N,01131.000,E,022.4,084.4,230394,003.1,W");
  const std::string bytes = older + newer + "$GPGGA,1";
  std::copy(bytes.begin(), bytes.end(), ring + 100);
  ring_head = static_cast<std::uint16_t>(100 + bytes.size());
  char text[81];
  ASSERT_EQ(read_sentence("$??RMC", text, '\r', 80), 1);
  EXPECT_STREQ(last_tag_found(), "$GNRMC");
  EXPECT_EQ(std::string(text).substr(0, 8), "C,123520");
}

// A sentence whose tag lies across the end of the ring (its "$" in the last bytes, the
// rest from the start) is found like any other.
TEST_F(LinkTest, TagAcrossTheEndOfTheRingIsFound) {
  serial_start();
  const std::string bytes = nmea("GPRMC,123520,A,4807.100,N,01131.000,E,022.4,084.4,230394,003.1,W");
  for (int split = 1; split < 6; ++split) {
    std::memset(ring, 0, sizeof ring);
    const int start = RING_SIZE - split;
    for (std::size_t i = 0; i < bytes.size(); ++i) ring[(start + static_cast<int>(i)) % RING_SIZE] = bytes[i];
    ring_head = static_cast<std::uint16_t>((start + bytes.size()) % RING_SIZE);
    char text[81];
    host.arm(1000);
    ASSERT_EQ(read_sentence("$??RMC", text, '\r', 80), 1) << "split " << split;
    host.disarm();
    EXPECT_STREQ(last_tag_found(), "$GPRMC");
    EXPECT_EQ(std::string(text).substr(0, 8), "C,123520") << "split " << split;
  }
}

}  // namespace
