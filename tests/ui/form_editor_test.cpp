// The form field editor driven by scripted keys, read back from the screen and the
// callers' buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/video.h"
#include "support/test_host.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

// run_form was still asking for keys when the script ran out.
constexpr int STILL_EDITING = 1000;

const std::string DIGITS = std::string("0") + CLASS_RANGE + "9";

class FormEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    set_video_mode(7);
    std::memset(values, 0, sizeof values);
  }

  // Field n on row 2 + 2n: label "Fn [" at column 0, so the value starts at column 4.
  void field(int n, const char* value, int width, const std::string& char_class = "",
             const char* picture = "", EnterCheck enter_check = nullptr,
             KeyFilter key_filter = nullptr, Validate validate = nullptr) {
    std::snprintf(values[n], sizeof values[n], "%s", value);
    labels[n] = "F" + std::to_string(n) + " [";
    add_field(2 + 2 * n, 0, labels[n].c_str(), values[n], width, char_class.c_str(), picture,
              enter_check, key_filter, validate);
  }

  int run(const std::string& script, const char* prompt) {
    host.type(script);
    try {
      return run_form(prompt);
    } catch (const KeysExhausted&) {
      return STILL_EDITING;
    }
  }

  static std::pair<int, int> cursor() {
    int row = 0, col = 0;
    pal::video_get_cursor(row, col);
    return {row, col};
  }

  TestHost host;
  char values[4][82];
  std::string labels[4];
};

TEST_F(FormEditor, NoFieldsGivesMinusOne) { EXPECT_EQ(run("", "Cr Esc"), -1); }

TEST_F(FormEditor, NoReadDrawsTheFormAndReturnsEscWithoutReadingKeys) {
  field(0, "KSFO", 5);
  EXPECT_EQ(run("X{Enter}", "NoRead"), 27);
  EXPECT_EQ(screen_row(2).substr(0, 10), "F0 [KSFO ]");
  EXPECT_EQ(host.keys_left(), 2u);
  EXPECT_FALSE(pal::video_cursor_visible());
}

TEST_F(FormEditor, ClosingBracketPartnersTheLabelsLastCharacter) {
  struct Case {
    const char* label;
    const char* picture;
    int bracket_col;
    unsigned char bracket;
  };
  const Case cases[] = {
      {"A [", "", 6, ']'},
      {"B >", "", 6, '<'},
      {"C \xAF", "", 6, 0xAE},
      {"D:", "", 5, ':'},
      {"E [", "@@:@@", 8, ']'},  // after the picture, not after the width
      {"", "", 3, ' '},           // no label, no bracket
  };
  for (const Case& c : cases) {
    set_video_mode(7);
    char value[8] = "1234";
    add_field(0, 0, c.label, value, 3, "", c.picture, nullptr, nullptr, nullptr);
    run_form("NoRead");
    EXPECT_EQ(pal::video_cell(0, c.bracket_col).ch, c.bracket) << '"' << c.label << '"';
  }
}

TEST_F(FormEditor, PictureShowsValueThroughMask) {
  struct Case {
    const char* picture;
    const char* value;
    int width;
    const char* shown;
  };
  const Case cases[] = {
      {"@@:@@", "1234", 4, "12:34]"},
      {"@@@@-@@-@@", "19950305", 8, "1995-03-05]"},
      {"??@@", "1234", 4, "  34]"},
      {"@@", "1234", 4, "12]  "},   // the picture ends first: the rest is not shown
      {"", "12", 4, "12  ]"},
  };
  for (const Case& c : cases) {
    set_video_mode(7);
    field(0, c.value, c.width, "", c.picture);
    run_form("NoRead");
    EXPECT_EQ(screen_row(2).substr(4, std::strlen(c.shown)), c.shown) << '"' << c.picture << '"';
  }
}

TEST_F(FormEditor, CursorSitsUnderThePicturePlaceholderOfThePosition) {
  field(0, "1234", 4, DIGITS, "@@:@@");
  EXPECT_EQ(run("{Right}{Right}", "Cr Esc"), STILL_EDITING);
  EXPECT_EQ(screen_row(2).substr(4, 5), "12:34");
  EXPECT_EQ(cursor(), std::make_pair(2, 4 + 3));  // under the "3"
}

TEST_F(FormEditor, QuestionMarkPositionsEchoBlanks) {
  field(0, "", 4, DIGITS, "????");
  EXPECT_EQ(run("4711{Enter}", "Cr Esc"), 13);
  EXPECT_STREQ(values[0], "4711");
  EXPECT_EQ(screen_row(2).substr(4, 4), "    ");
}

// One field of width 5 holding ABCDE; the script ends with Enter on a "Cr" form.
TEST_F(FormEditor, EditingKeys) {
  struct Case {
    const char* script;
    const char* value;
  };
  const Case cases[] = {
      {"XY{Enter}", "XYCDE"},
      {"{Del}{Enter}", "BCDE"},
      {"{Right}{Right}{Del}{Enter}", "ABDE"},
      {"{Right}{Right}{CtrlEnd}{Enter}", "AB"},
      {"{End}{Bksp}{Enter}", "ABCE"},
      {"{Bksp}X{Enter}", "XBCDE"},            // Backspace at position 0 does nothing
      {"{End}X{Enter}", "ABCDX"},
      {"{Left}X{Enter}", "ABCDX"},            // Left from 0 wraps to the last position
      {"{End}{Right}X{Enter}", "XBCDE"},      // Right from the last wraps to 0
      {"{CtrlLeft}{CtrlRight}X{Enter}", "XBCDE"},
      {"{Right}{Right}{Home}X{Enter}", "XBCDE"},
      {"{Right}{CtrlHome}X{Enter}", "XBCDE"},
      {"{Ins}{CtrlPgUp}{CtrlPgDn}{F9}X{Enter}", "XBCDE"},  // ignored keys
      {"{End}1234{Enter}", "ABCD4"},          // the last position takes each key in turn
  };
  for (const Case& c : cases) {
    set_video_mode(7);
    field(0, "ABCDE", 5);
    EXPECT_EQ(run(c.script, "Cr Esc F1"), 13) << c.script;
    EXPECT_STREQ(values[0], c.value) << c.script;
    EXPECT_EQ(screen_row(2).substr(4, 5), (std::string(c.value) + "     ").substr(0, 5)) << c.script;
  }
}

// Ctrl-Enter types a line feed and Ctrl-Backspace the DEL character; no script names them.
TEST_F(FormEditor, LineFeedIsEnterAndDelCharacterIsBackspace) {
  field(0, "ABCDE", 5);
  host.type("{Right}{Right}");
  host.press(*pal::stroke_for_char(0x7F));
  host.press(*pal::stroke_for_char(10));
  EXPECT_EQ(run("", "Cr"), 13);
  EXPECT_STREQ(values[0], "ACDE");
}

TEST_F(FormEditor, ShortValueIsEditedAsBlankPadded) {
  field(0, "AB", 5);
  EXPECT_EQ(run("{End}X{Enter}", "Cr"), 13);
  EXPECT_STREQ(values[0], "AB  X");
}

TEST_F(FormEditor, EndingKeysAndResults) {
  struct Case {
    const char* script;
    const char* prompt;
    int result;
  };
  const Case cases[] = {
      {"{Enter}{Enter}", "Cr Esc", 13},
      {"{Esc}", "Cr Esc", 27},
      {"{Tab}", "Cr Tab", 9},
      {"{Tab}{Tab}", "Cr Esc", 13},  // without "Tab" in the prompt, Tab is Enter
      {"{PgUp}", "Esc F1 Pup Pdn Cr", 118},
      {"{PgDn}", "Esc F1 Pup Pdn Cr", 81},
      {"{PgUp}{PgDn}{Enter}{Enter}", "Cr Esc", 13},
      {"{F1}", "Cr Esc F1", 1},
      {"{F10}", "Cr Esc F10", 10},
      {"{F1}", "Cr Esc F10", 1},      // the name F10 admits F1 too
      {"{F2}{Esc}", "Cr Esc F1", 27},  // a function key the prompt lacks is ignored
      {"{ShiftF3}", "Cr F3", 3},
      {"{CtrlF7}", "Cr F7", 7},
  };
  for (const Case& c : cases) {
    set_video_mode(7);
    field(0, "A", 1);
    field(1, "B", 1);
    EXPECT_EQ(run(c.script, c.prompt), c.result) << c.script << " with " << c.prompt;
  }
}

TEST_F(FormEditor, CursorIsShownWhileTheFormRunsAndHiddenAfter) {
  static bool visible_while_editing = false;
  const KeyFilter spy = [](int key, char*, int, int, int) {
    visible_while_editing = pal::video_cursor_visible();
    return key;
  };
  field(0, "A", 1, "", "", nullptr, spy);
  EXPECT_EQ(run("{Enter}", "Cr"), 13);
  EXPECT_TRUE(visible_while_editing);
  EXPECT_FALSE(pal::video_cursor_visible());
}

TEST_F(FormEditor, FieldOrderWrapsBothWays) {
  struct Case {
    const char* script;
    int typed_field;  // the field that received "Z"
  };
  const Case cases[] = {
      {"{Down}Z", 1},
      {"{Down}{Down}{Down}Z", 0},  // after the last, field 0
      {"{Up}Z", 2},                // before the first, the last
      {"{BackTab}Z", 2},
      {"{Enter}{Enter}Z", 2},
  };
  for (const Case& c : cases) {
    set_video_mode(7);
    field(0, "A", 1);
    field(1, "B", 1);
    field(2, "C", 1);
    EXPECT_EQ(run(std::string(c.script) + "{Down}{Esc}", "Cr Esc"), 27) << c.script;
    for (int n = 0; n < 3; ++n)
      EXPECT_EQ(values[n][0], n == c.typed_field ? 'Z' : 'A' + n) << c.script << " field " << n;
  }
}

TEST_F(FormEditor, WithoutEscInThePromptEscOnlyRestoresTheField) {
  field(0, "KSFO", 4);
  EXPECT_EQ(run("KX{Esc}", "Cr"), STILL_EDITING);
  EXPECT_EQ(screen_row(2).substr(4, 4), "KSFO");
  EXPECT_STREQ(values[0], "KSFO");
}

TEST_F(FormEditor, EscEndsWithoutStoringTheCurrentField) {
  field(0, "KSFO", 4);
  EXPECT_EQ(run("KOAK{Esc}", "Cr Esc"), 27);
  EXPECT_STREQ(values[0], "KSFO");
}

TEST_F(FormEditor, WithoutCrInThePromptEnterOnTheLastFieldGoesBackToTheFirst) {
  field(0, "A", 1);
  field(1, "B", 1);
  EXPECT_EQ(run("{Enter}{Enter}X{Down}", "Esc F1"), STILL_EDITING);
  EXPECT_STREQ(values[0], "X");
  EXPECT_STREQ(values[1], "B");
}

TEST_F(FormEditor, ValuesCommittedWhileMovingStayAfterEsc) {
  field(0, "A", 1);
  field(1, "B", 1);
  EXPECT_EQ(run("X{Down}Y{Esc}", "Cr Esc"), 27);
  EXPECT_STREQ(values[0], "X");
  EXPECT_STREQ(values[1], "B");
}

TEST_F(FormEditor, RejectedValidationKeepsThePilotOnTheFieldWithTheOldValue) {
  struct Case {
    const char* leave;  // the key that tries to leave the field
    const char* prompt;
  };
  const Case cases[] = {
      {"{Enter}", "Cr Esc"}, {"{Down}", "Cr Esc"}, {"{Tab}", "Tab Esc"},
      {"{F1}", "Esc F1"},    {"{PgDn}", "Esc Pdn"},
  };
  for (const Case& c : cases) {
    set_video_mode(7);
    field(0, "90", 3, DIGITS, "", nullptr, nullptr, valid_course);
    field(1, "B", 1);
    EXPECT_EQ(run(std::string("400") + c.leave, c.prompt), STILL_EDITING) << c.leave;
    EXPECT_STREQ(values[0], "90") << c.leave;
    EXPECT_EQ(screen_row(2).substr(4, 3), "90 ") << c.leave;
    EXPECT_EQ(cursor(), std::make_pair(2, 4)) << c.leave;  // back on the field, position 0
  }
}

TEST_F(FormEditor, AcceptedValueIsStoredTrimmed) {
  field(0, "", 5, "", "", nullptr, nullptr, trimmed_valid);
  EXPECT_EQ(run("  AB{Enter}", "Cr"), 13);
  EXPECT_STREQ(values[0], "AB");
  EXPECT_EQ(screen_row(2).substr(4, 5), "AB   ");
}

TEST_F(FormEditor, CharacterClassFiltersAndFoldsTypedKeys) {
  field(0, "", 4, std::string("A") + CLASS_RANGE + "Z");
  EXPECT_EQ(run("k1s-fo{Enter}", "Cr"), 13);
  EXPECT_STREQ(values[0], "KSFO");
}

TEST_F(FormEditor, EnterCheckSkipsRefusedFields) {
  const EnterCheck refuse = [](char*, int) { return 0; };
  field(0, "A", 1);
  field(1, "B", 1, "", "", refuse);
  field(2, "C", 1);
  EXPECT_EQ(run("{Down}Z{Enter}", "Cr Esc"), 13);
  EXPECT_STREQ(values[1], "B");
  EXPECT_STREQ(values[2], "Z");
}

TEST_F(FormEditor, EnterCheckMayRewriteTheEditText) {
  const EnterCheck fill = [](char* edit_text, int) {
    std::strcpy(edit_text, "1.5");
    return 1;
  };
  field(0, "", 5, "", "", fill);
  EXPECT_EQ(run("{Enter}", "Cr"), 13);
  EXPECT_STREQ(values[0], "1.5");
}

TEST_F(FormEditor, FormWhoseFieldsAllRefuseEntryEndsAsEsc) {
  const EnterCheck refuse = [](char*, int) { return 0; };
  field(0, "A", 1, "", "", refuse);
  field(1, "B", 1, "", "", refuse);
  EXPECT_EQ(run("", "Cr Esc"), 27);
}

TEST_F(FormEditor, KeyFilterCanDropOrReplaceKeys) {
  // Drops "x" and turns "!" into Enter.
  const KeyFilter filter = [](int key, char*, int, int, int extended) {
    if (extended) return key;
    return key == 'x' ? 0 : key == '!' ? 13 : key;
  };
  field(0, "", 3, "", "", nullptr, filter);
  EXPECT_EQ(run("axb!", "Cr"), 13);
  EXPECT_STREQ(values[0], "ab");
}

TEST_F(FormEditor, ClearOnFirstKeyReplacesOrEditsTheOldValue) {
  struct Case {
    const char* script;
    const char* value;
  };
  const Case cases[] = {
      {"7{Enter}", "7"},
      {"{Right}7{Enter}", "175"},
      {"{Enter}", "125"},
  };
  for (const Case& c : cases) {
    set_video_mode(7);
    field(0, "125", 3, DIGITS, "", nullptr, clear_on_first_key);
    EXPECT_EQ(run(c.script, "Cr Esc"), 13) << c.script;
    EXPECT_STREQ(values[0], c.value) << c.script;
  }
}

TEST_F(FormEditor, TimeFieldsTakeShortHandAndTheClock) {
  struct Case {
    const char* script;
    int result;
    const char* value;
    const char* shown;
  };
  const Case cases[] = {
      {"9.30{Enter}", 13, "0930", "09:30"},
      {"9{Del}{Del}{Del}{Enter}", 13, "0900", "09:00"},
      {"{Space}{Enter}", 13, "1200", "12:00"},  // the test clock stands at 12:00
      {"{CtrlEnd}{Enter}", 13, "", "  :  "},
      {"930{Enter}", STILL_EDITING, "1545", "15:45"},
  };
  for (const Case& c : cases) {
    set_video_mode(7);
    field(0, "1545", 4, DIGITS, "@@:@@", nullptr, time_keys, valid_time);
    EXPECT_EQ(run(c.script, "Cr Esc"), c.result) << c.script;
    EXPECT_STREQ(values[0], c.value) << c.script;
    EXPECT_EQ(screen_row(2).substr(4, 5), c.shown) << c.script;
  }
}

TEST_F(FormEditor, FormIsDiscardedWhenItReturns) {
  field(0, "A", 1);
  EXPECT_EQ(run("{Esc}", "Esc"), 27);
  EXPECT_EQ(run("", "Esc"), -1);
  field(0, "A", 1);
  EXPECT_EQ(run("X", "Esc"), STILL_EDITING);  // also when the keys ran out mid-form
  EXPECT_EQ(run("", "Esc"), -1);
}

}  // namespace
