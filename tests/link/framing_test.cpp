// Byte-level framing: whatever comes on the line around and between the sentences, the
// reader either finds the good fix or keeps waiting, and says which.
#include "link/link_fixture.h"

namespace {

const std::string GOOD = nmea("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
const std::string OTHER = nmea("GPRMC,123520,A,4807.500,N,01131.000,E,022.4,084.4,230394,003.1,W");
const char* const GOOD_LAT = "N480703";

// A line of exactly `length` characters from "$" to the checksum's last digit: the
// GOOD sentence with its longitude given to more decimals.
std::string rmc_of_length(std::size_t length, const std::string& latitude = "4807.038") {
  const std::string head = "GPRMC,123519,A," + latitude + ",N,01131.000";
  const std::string tail = ",E,022.4,084.4,230394,003.1,W";
  const std::size_t fixed = 1 + head.size() + tail.size() + 3;
  return nmea(head + std::string(length > fixed ? length - fixed : 0, '0') + tail);
}

// The same line with one character of its data changed after the checksum was made.
std::string damaged(std::string line, const std::string& from, const std::string& to) {
  return line.replace(line.find(from), from.size(), to);
}

struct FramingCase {
  const char* name;
  std::string stream;
  const char* lat;       // the fix expected, or nullptr for none
  const char* waiting;   // row 2 when there is none
};

std::string noise(std::size_t n, unsigned seed) {
  std::string bytes;
  for (std::size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    char c = static_cast<char>(seed >> 16);
    if (c == '$') c = '#';  // noise that never begins a sentence
    bytes += c;
  }
  return bytes;
}

const FramingCase CASES[] = {
    {"LeadingGarbage", noise(300, 1) + GOOD, GOOD_LAT, nullptr},
    {"BinaryNoiseOnly", noise(700, 2), nullptr, " 2-WAITING FOR NAV"},
    {"NothingButLineEnds", std::string(200, '\r') + std::string(200, '\n'), nullptr, " 2-WAITING FOR NAV"},
    {"BadChecksumThenGood", "$GPRMC,123519,A,4807.999,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n" + GOOD,
     GOOD_LAT, nullptr},
    {"InterruptedThenComplete", "$GPRMC,123519,A,48" + GOOD, GOOD_LAT, nullptr},
    {"BackToBackOnOneLine", GOOD.substr(0, GOOD.size() - 2) + GOOD, GOOD_LAT, nullptr},
    {"OtherSentenceOnTheSameLine", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,," + GOOD,
     GOOD_LAT, nullptr},
    {"NoLineEndsAtAll", GOOD.substr(0, GOOD.size() - 2), GOOD_LAT, nullptr},
    {"LineFeedsOnly", GOOD.substr(0, GOOD.size() - 2) + "\n", GOOD_LAT, nullptr},
    {"LineFeedThenCarriageReturn", GOOD.substr(0, GOOD.size() - 2) + "\n\r", GOOD_LAT, nullptr},
    {"OverlongLineThenGood", "$GPRMC," + std::string(2000, '1') + "\r\n" + GOOD, GOOD_LAT, nullptr},
    {"OverlongLineOnly", "$GPRMC," + std::string(2000, ',') + "\r\n", nullptr, " 3-WAITING FOR NAV"},
    {"NulBytesBetween", std::string(50, '\0') + GOOD + std::string(50, '\0'), GOOD_LAT, nullptr},
    // Checked over the whole sentence as received, however long. NMEA's lines are at most
    // 82 characters; precise receivers send up to about 92, taken up to 128 when their
    // checksum proves them whole.
    {"RtkStarAtColumn79", rmc_of_length(81), GOOD_LAT, nullptr},
    {"LongestNmeaLineTaken", rmc_of_length(82), GOOD_LAT, nullptr},
    {"LongestNmeaLineWithoutChecksumTaken", without_checksum(rmc_of_length(85)), GOOD_LAT, nullptr},
    {"LineOf83WithChecksumTaken", rmc_of_length(83), GOOD_LAT, nullptr},
    {"LineOf93WithChecksumTaken", rmc_of_length(93), GOOD_LAT, nullptr},
    {"LineOf128WithChecksumTaken", rmc_of_length(128), GOOD_LAT, nullptr},
    {"LineOf129WithChecksumRefused", rmc_of_length(129), nullptr, " 3-WAITING FOR NAV"},
    {"LineOf83WithoutChecksumRefused", without_checksum(rmc_of_length(86)), nullptr, " 3-WAITING FOR NAV"},
    {"DamagedLongLineRefused", damaged(rmc_of_length(93, "4707.038"), "4707", "4907"), nullptr, " 3-WAITING FOR NAV"},
    {"LongLineEndedByTheNextSentence",
     rmc_of_length(110).substr(0, 110) + nmea("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"),
     GOOD_LAT, nullptr},
    {"CutShortIntoGga", "$GPRMC,123519,A,4807.038,N,01131.000,E,02" +
                            nmea("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"),
     nullptr, " 3-WAITING FOR NAV"},
    {"CutShortIntoSentenceWithoutChecksum",
     "$GPRMC,123519,A,4807.038,N,01131.000,E,02$GPGGA,123519,4807.038,N,01131.000,E,1\r\n", nullptr,
     " 3-WAITING FOR NAV"},
    {"FixFollowedBy2000Characters",
     "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W" + std::string(2000, '1') + "\r\n",
     nullptr, " 3-WAITING FOR NAV"},
    {"BadChecksumOnly", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*00\r\n", nullptr,
     " 3-WAITING FOR NAV"},
};

class Framing : public LinkTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(Framing, FindsTheGoodFixOrWaits) {
  const FramingCase& c = GetParam();
  const NavFix fix = decode('1', c.stream, 0, 14000);
  if (c.lat) {
    ASSERT_FALSE(aborted) << "no fix; screen:\n" << screen_text();
    EXPECT_STREQ(fix.lat_text, c.lat);
    EXPECT_STREQ(fix.lon_text, "E0113100");
  } else {
    EXPECT_TRUE(aborted) << "a fix from " << fix.lat_text;
    EXPECT_EQ(row_text(2), c.waiting) << screen_text();
  }
}

INSTANTIATE_TEST_SUITE_P(Bytes, Framing, ::testing::ValuesIn(CASES),
                         [](const auto& entry) { return std::string(entry.param.name); });

// Both sentences of a stream that alternates between two fixes are found, never a mix.
TEST_F(LinkTest, AlternatingFixesAreEachReadWhole) {
  const std::string lats[] = {"N480703", "N480750"};
  for (int i = 0; i < 6; ++i) {
    const NavFix fix = decode('1', GOOD + OTHER, i);
    ASSERT_FALSE(aborted);
    EXPECT_TRUE(fix.lat_text == lats[0] || fix.lat_text == lats[1]) << fix.lat_text;
    EXPECT_TRUE(fix.fix_time == 45319 || fix.fix_time == 45320);
  }
}

}  // namespace
