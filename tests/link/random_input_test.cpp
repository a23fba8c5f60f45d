// Bounded random input: noise, mangled sentences and random fields through the whole
// reader. Nothing is read or written outside the ring and the text buffers (the
// sanitizer build checks that), the reader never accepts a fix that breaks the rules of a
// valid one, and it always answers.
#include <algorithm>
#include <cstring>
#include <random>

#include "link/fields.h"
#include "link/sentence.h"
#include "link/link_fixture.h"

namespace {

const std::string SEEDS[] = {
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n",
    "$GNGLL,4916.45,N,12311.12,W,225444,A,A*7B\r\n$GNVTG,054.7,T,034.4,M,005.5,N,010.2,K,A*2F\r\n",
    "$LCGLL,4916.45,N,12311.12,W,225444,A\r\n$LCVTG,054.7,T,044.4,M,005.5,N,010.2,K\r\n",
    "$LCRMA,A,4807.03,N,01131.00,E,,,005.5,054.7,003.1,W\r\n",
    "\x03\x02" "AN 48 0704\rBE 011 3100\rC350\rD022\rQE15\r\x03",
};

std::string mangle(std::mt19937& random, std::string text) {
  const char specials[] = {'\0', '\r', '\n', ',', '*', '$', '.', '\x02', '\x03', 'A', '9', '\xff'};
  const int edits = static_cast<int>(random() % 8);
  for (int e = 0; e < edits && !text.empty(); ++e) {
    const std::size_t at = random() % text.size();
    switch (random() % 4) {
      case 0: text[at] = specials[random() % sizeof specials]; break;
      case 1: text.erase(at, random() % 10); break;
      case 2: text.insert(at, std::string(random() % 200, static_cast<char>(random()))); break;
      default: text[at] = static_cast<char>(random()); break;
    }
  }
  return text;
}

bool looks_valid(const NavFix& fix) {
  return (fix.lat_text[0] == 'N' || fix.lat_text[0] == 'S') && all_digits(fix.lat_text + 1, 6) &&
         (fix.lon_text[0] == 'E' || fix.lon_text[0] == 'W') && all_digits(fix.lon_text + 1, 7) &&
         (fix.magvar_text[3] == 'E' || fix.magvar_text[3] == 'W');
}

TEST_F(LinkTest, RandomStreamsNeverBreakTheReader) {
  std::mt19937 random(20250615);
  for (int round = 0; round < 150; ++round) {
    const int kind = static_cast<int>(random() % 5);
    std::string stream;
    for (int part = 0; part < 3; ++part) stream += mangle(random, SEEDS[random() % 5]);
    if (random() % 4 == 0) stream = std::string(random() % 3000 + 1, static_cast<char>(random()));
    const NavFix fix = decode(static_cast<char>('1' + kind), stream, 0, 2500);
    if (!aborted) {
      EXPECT_TRUE(looks_valid(fix)) << "round " << round;
    }
  }
}

// A sentence as the reader would have copied it (cut to what a line may hold), split.
Sentence split(const std::string& text) {
  Sentence sentence;
  const std::size_t length = std::min(text.size(), sizeof sentence.text - 1);
  std::memcpy(sentence.text, text.data(), length);
  sentence.text[length] = '\0';
  split_sentence(sentence, "$GPRMC");
  return sentence;
}

TEST(GetField, StaysWithinItsBuffer) {
  std::mt19937 random(7);
  for (int round = 0; round < 5000; ++round) {
    std::string sentence(random() % 300, ' ');
    for (char& c : sentence) c = random() % 3 == 0 ? ',' : static_cast<char>(random() % 255 + 1);
    const int max = static_cast<int>(random() % 20);
    const int n = static_cast<int>(random() % 30);
    std::string out(static_cast<std::size_t>(max) + 1 + 8, '#');
    get_field(out.data(), n, split(sentence), max);
    EXPECT_EQ(out.substr(static_cast<std::size_t>(max) + 1), std::string(8, '#'));
    EXPECT_LE(std::strlen(out.c_str()), static_cast<std::size_t>(max));
  }
}

struct FieldCase {
  const char* sentence;
  int n, max;
  const char* field;
};

TEST(GetField, Examples) {
  const FieldCase cases[] = {
      {"C,123519,A,4807.038,N", 3, 7, "4807.03"}, {"C,123519,A,4807.038,N", 4, 1, "N"},
      {"C,123519,A", 0, 5, "C"},                  {"C,123519,A", 5, 5, ""},
      {"C,,A", 1, 5, ""},                         {"C,12\r34,A", 1, 5, "12"},
      {"C,abc", 1, 0, ""},
  };
  for (const FieldCase& c : cases) {
    char out[16];
    get_field(out, c.n, split(c.sentence), c.max);
    EXPECT_STREQ(out, c.field) << c.sentence << " field " << c.n;
  }
}

TEST(AllDigits, CountsBlanksAsDigits) {
  EXPECT_EQ(all_digits("48 703", 6), 1);
  EXPECT_EQ(all_digits("48O703", 6), 0);
  EXPECT_EQ(all_digits("4870", 6), 0);
}

}  // namespace
