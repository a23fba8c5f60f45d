// The standard form callbacks and character classes, called directly (no form running).
#include <gtest/gtest.h>

#include <string>

#include "support/test_host.h"
#include "ui/form.h"

namespace {

// A character class from pairs of low and high characters: "09AZ" is 0-9 and A-Z.
std::string char_class(const std::string& pairs) {
  std::string text;
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    if (!text.empty()) text += ' ';
    text += pairs[i];
    text += CLASS_RANGE;
    text += pairs[i + 1];
  }
  return text;
}

struct ValidateCase {
  const char* text;
  int accepted;
  const char* after;  // the text as the callback leaves it
};

TEST(ValidTime, AcceptsHoursAndMinutesAndRewritesThemAsFourDigits) {
  const ValidateCase cases[] = {
      {"9", 1, "0900"},     {"09", 1, "0900"},    {"0930", 1, "0930"}, {"930", 0, nullptr},
      {"", 1, ""},          {"    ", 1, ""},      {"2359", 1, "2359"}, {"2360", 0, nullptr},
      {"2400", 0, nullptr}, {"0000", 1, "0000"},  {" 12 ", 1, "1200"}, {"1 3", 1, "0103"},
      {"123456", 1, "1234"},  // cut at 4 characters first
  };
  for (const ValidateCase& c : cases) {
    char text[16];
    std::snprintf(text, sizeof text, "%s", c.text);
    EXPECT_EQ(valid_time(text, 0), c.accepted) << '"' << c.text << '"';
    if (c.accepted) {
      EXPECT_STREQ(text, c.after) << '"' << c.text << '"';
    }
  }
}

TEST(ValidCourse, AcceptsWholeDegreesFrom0To359) {
  const ValidateCase cases[] = {
      {"0", 1, "0"}, {"359", 1, "359"}, {"360", 0, nullptr}, {" 90", 1, " 90"}, {"-1", 0, nullptr},
  };
  for (const ValidateCase& c : cases) {
    char text[16];
    std::snprintf(text, sizeof text, "%s", c.text);
    EXPECT_EQ(valid_course(text, 0), c.accepted) << '"' << c.text << '"';
    if (c.accepted) {
      EXPECT_STREQ(text, c.after);
    }
  }
}

TEST(TrimmedValid, TrimsBothSidesAndAccepts) {
  char text[] = "  KSFO  ";
  EXPECT_EQ(trimmed_valid(text, 0), 1);
  EXPECT_STREQ(text, "KSFO");
  char blanks[] = "   ";
  EXPECT_EQ(trimmed_valid(blanks, 0), 1);
  EXPECT_STREQ(blanks, "");
}

TEST(CharClass, AcceptsKeysInsideRangesAndFoldsCase) {
  struct Case {
    std::string char_class;
    int key;
    int result;  // 0: refused
  };
  const std::string yes_no = char_class("YYyyNNnn");
  const Case cases[] = {
      {"", 'q', 'q'},                     // an empty class takes every key
      {"", 0xE9, 0xE9},
      {char_class("09"), '0', '0'},       // both ends included
      {char_class("09"), '9', '9'},
      {char_class("09"), 'a', 0},
      {char_class("09"), '.', 0},
      {char_class("09") + " .\x1D.", '.', '.'},
      {yes_no, 'y', 'y'},                 // no folding without A-Z or a-z
      {yes_no, 'N', 'N'},
      {yes_no, 'x', 0},
      {char_class("AZ09"), 'k', 'K'},     // A-Z alone folds to upper case
      {char_class("az"), 'K', 'k'},       // a-z alone folds to lower case
      {char_class("AZaz"), 'k', 'k'},     // both: no folding
      {char_class("AZaz"), 'K', 'K'},
      {char_class(" ZAZ"), '*', '*'},     // blank to "Z" holds the punctuation
      {char_class(" ZAZ"), 'r', 'R'},
      // Codes compare as signed 8-bit values: 80h to FFh lie below the blank.
      {char_class("\x80\xFF"), 0xE9, 0xE9},
      {char_class("\x80~"), 'A', 'A'},
      {char_class("\x80~"), 0xE9, 0xE9},
      {char_class(" \xFF"), 'A', 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(class_filter(c.char_class.c_str(), c.key), c.result)
        << "class \"" << c.char_class << "\" key " << c.key;
}

struct FilterCase {
  const char* edit_text;
  int key;
  int pos;
  int extended;
  int result;
  const char* after;
};

void expect_filter(int (*filter)(int, char*, int, int, int), const FilterCase& c) {
  char text[16];
  std::snprintf(text, sizeof text, "%s", c.edit_text);
  EXPECT_EQ(filter(c.key, text, c.pos, 0, c.extended), c.result)
      << '"' << c.edit_text << "\" key " << c.key << " at " << c.pos;
  EXPECT_STREQ(text, c.after) << '"' << c.edit_text << "\" key " << c.key << " at " << c.pos;
}

TEST(ClearOnFirstKey, EmptiesTheFieldOnlyForACharacterAtPosition0) {
  const FilterCase cases[] = {
      {"KSFO ", 'L', 0, 0, 'L', "     "},
      {"KSFO ", 'L', 2, 0, 'L', "KSFO "},
      {"KSFO ", 13, 0, 0, 13, "KSFO "},
      {"KSFO ", 27, 0, 0, 27, "KSFO "},
      {"KSFO ", 9, 0, 0, 9, "KSFO "},    // Tab moves on and keeps the value
      {"KSFO ", 8, 0, 0, 8, "KSFO "},    // so does Backspace, which has nothing to delete
      {"KSFO ", 0x7F, 0, 0, 0x7F, "KSFO "},
      {"KSFO ", 0x4D, 0, 1, 0x4D, "KSFO "},  // Right arrow: edit the old value
  };
  for (const FilterCase& c : cases) expect_filter(clear_on_first_key, c);
}

TEST(UpperFirstKey, EmptiesTheFieldAndUpperCasesTheFirstKey) {
  const FilterCase cases[] = {
      {"KSFO ", 'l', 0, 0, 'L', "     "},
      {"KSFO ", 'l', 1, 0, 'l', "KSFO "},
      {"KSFO ", 13, 0, 0, 13, "KSFO "},
      {"KSFO ", 0x4F, 0, 1, 0x4F, "KSFO "},
  };
  for (const FilterCase& c : cases) expect_filter(upper_first_key, c);
}

TEST(CoordinateKeys, SeparatorPositionTakesOnlyPointColonOrPlus) {
  const FilterCase cases[] = {
      {"3412.50", '3', 0, 0, '3', "       "},  // position 0 empties the field
      {"3412.50", '.', 4, 0, '.', "3412.50"},
      {"3412.50", '+', 4, 0, ':', "3412.50"},
      {"3412.50", ':', 4, 0, ':', "3412.50"},
      {"3412.50", '5', 4, 0, 0, "3412.50"},
      {"3412.50", 13, 4, 0, 13, "3412.50"},    // Enter still ends the field
      {"3412.50", '5', 5, 0, '5', "3412.50"},
      {"12230.00", '5', 5, 0, 0, "12230.00"},  // longitude: position 5 of 8
      {"12230.00", '+', 5, 0, ':', "12230.00"},
      {"12230.00", '5', 4, 0, '5', "12230.00"},
  };
  for (const FilterCase& c : cases) expect_filter(coordinate_keys, c);
}

TEST(TimeKeys, PointMakesATwoDigitHourAndBlankTypesTheClock) {
  TestHost host;  // the clock stands at 12:00
  const FilterCase cases[] = {
      {"9   ", '.', 1, 0, 0, "09"},
      {"93  ", '.', 2, 0, 0, "93  "},   // a point elsewhere is dropped
      {"    ", '.', 0, 0, 0, "    "},
      {"0915", ' ', 2, 0, 0, "1200"},
      {"0915", '7', 0, 0, '7', "0915"},
      {"0915", 0x53, 0, 1, 0x53, "0915"},  // extended keys pass
  };
  for (const FilterCase& c : cases) expect_filter(time_keys, c);
}

}  // namespace
