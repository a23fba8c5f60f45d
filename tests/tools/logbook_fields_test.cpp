// The record's values and the logbook's validations: dates, hours, counts, flags, and a
// record whose bytes are not what the layout expects.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tools/log_record.h"
#include "tools/logbook.h"

namespace {

TEST(LogbookFields, ValidDate) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"19950305", true},  {"19951231", true},  {"19950101", true},
      {"19950229", false}, {"19960229", true},  {"19000229", true},  // every fourth year
      {"21000229", true},  {"19950228", true},  {"19950230", false},
      {"19950430", true},  {"19950431", false}, {"19950631", false}, {"19950931", false},
      {"19951131", false}, {"19951031", true},  {"19951232", false}, {"19951301", false},
      {"19950001", false}, {"19950300", false}, {"", false},         {"        ", false},
      {"1995035", false},  {"1995 305", false}, {"1995-3-5", false},
  };
  for (const Case& c : cases) {
    char text[82];
    std::snprintf(text, sizeof text, "%s", c.text);
    EXPECT_EQ(valid_date(text, 0), c.valid ? 1 : 0) << "'" << c.text << "'";
    EXPECT_STREQ(text, c.text) << "an accepted date is not rewritten";
  }
}

TEST(LogbookFields, ValidHoursRightAlignsInFiveCharacters) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  const Case cases[] = {{"1.5", "  1.5"}, {"", "     "}, {"12.3", " 12.3"}, {"  1.5", "  1.5"},
                        {" 2 ", "    2"}, {"123.4", "123.4"}};
  for (const Case& c : cases) {
    char text[82];
    std::snprintf(text, sizeof text, "%s", c.typed);
    EXPECT_EQ(valid_hours(text, 0), 1);
    EXPECT_STREQ(text, c.stored) << "'" << c.typed << "'";
  }
}

TEST(LogbookFields, NumbersReadOnlyDigitsAndOnePoint) {
  struct Case {
    const char* text;
    int width;
    double value;
    bool clean;
  };
  const Case cases[] = {
      {"  1.5", 5, 1.5, true},  {"", 5, 0, true},        {"     ", 5, 0, true},
      {".5", 5, 0.5, true},     {"99999", 5, 99999, true}, {"12", 2, 12, true},
      {"1x5", 5, 1, false},     {"nan", 5, 0, false},    {"inf", 5, 0, false},
      {"1e3", 5, 1, false},     {"1.2.3", 5, 1.2, false}, {"-1", 5, 0, false},
      {"1 2", 5, 1, false},     {"12345678", 5, 12345, true},  // the width ends the text
      {"1.5  ", 5, 1.5, true},
  };
  for (const Case& c : cases) {
    const LogNumber n = log_number(c.text, c.width);
    EXPECT_DOUBLE_EQ(n.value, c.value) << "'" << c.text << "'";
    EXPECT_EQ(n.clean, c.clean) << "'" << c.text << "'";
  }
}

TEST(LogbookFields, TimesOfDay) {
  EXPECT_TRUE(log_time_valid("0000"));
  EXPECT_TRUE(log_time_valid("2359"));
  EXPECT_FALSE(log_time_valid("2400"));
  EXPECT_FALSE(log_time_valid("0960"));
  EXPECT_FALSE(log_time_valid(""));
  EXPECT_FALSE(log_time_valid("9 5 "));
}

TEST(LogbookFields, FlagsAndTheirToggle) {
  EXPECT_TRUE(log_flag("X"));
  EXPECT_FALSE(log_flag("x"));
  EXPECT_FALSE(log_flag(" "));
  EXPECT_FALSE(log_flag(""));

  struct Case {
    int key;
    const char* held;
    int extended;
    int result;
  };
  const Case cases[] = {
      {' ', " ", 0, 'X'}, {' ', "X", 0, ' '},  // the blank bar toggles
      {'x', " ", 0, 'X'}, {'X', "X", 0, 'X'}, {'a', " ", 0, 'a'},  // the class drops it
      {0x48, " ", 1, 0x48},
  };
  for (const Case& c : cases) {
    char edit[82];
    std::snprintf(edit, sizeof edit, "%s", c.held);
    EXPECT_EQ(x_toggle(c.key, edit, 0, 0, c.extended), c.result) << c.key << " on '" << c.held << "'";
  }
}

TEST(LogbookFields, SealingKeepsEveryTextWithinItsSlot) {
  // A record without a single terminator, as a damaged file can hold.
  LogRecord record;
  std::memset(&record, 'A', sizeof record);
  seal_log_record(record);
  for (int i = 0; i < LOG_FIELD_COUNT; ++i) {
    const char* text = field_bytes(record, LOG_FIELDS[i]);
    EXPECT_EQ(std::strlen(text), static_cast<std::size_t>(LOG_FIELDS[i].width)) << LOG_FIELDS[i].name;
  }
  EXPECT_EQ(reinterpret_cast<const char*>(&record)[LOG_RECORD_SIZE - 1], '\0');
  // A zero byte inside a text ends it.
  EXPECT_EQ(log_text("C1\0\0XYZ", 8), "C1");
}

TEST(LogbookFields, TheLayoutNamesEveryByteOnce) {
  // The fields and their slots cover the 200 bytes in order, without gaps or overlaps
  // (a count slot has its spare byte).
  std::size_t next = 0;
  for (int i = 0; i < LOG_FIELD_COUNT; ++i) {
    const LogField& f = LOG_FIELDS[i];
    EXPECT_EQ(f.offset, next) << f.name;
    next = f.offset + static_cast<std::size_t>(f.width) + (f.kind == LogFieldKind::count ? 2 : 1);
  }
  EXPECT_EQ(next, static_cast<std::size_t>(LOG_RECORD_SIZE));
}

}  // namespace
