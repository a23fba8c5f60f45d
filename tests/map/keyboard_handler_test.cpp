// The map-mode keyboard handler: the command strip, its prompt states, Shift, and the
// flags it raises for the main loop.
#include <gtest/gtest.h>

#include <string>

#include "link/nav_fix.h"
#include "map/command_strip.h"
#include "map/keyboard_handler.h"
#include "support/fresh_program.h"
#include "support/test_host.h"

namespace {

using pal::scan::BACKSPACE, pal::scan::ENTER, pal::scan::ESC, pal::scan::SPACE;
constexpr std::uint8_t SHIFT = pal::scan::LEFT_SHIFT;

class KeyboardHandler : public FreshProgramTest {
 protected:
  void SetUp() override {
    FreshProgramTest::SetUp();
    set_prompt(PROMPT_COMMAND);
    hook_keyboard();
  }
  void TearDown() override { unhook_keyboard(); }

  // Each character is pressed and released as the keyboard does.
  void type(const std::string& keys) {
    for (char c : keys) press(pal::stroke_for_char(static_cast<std::uint8_t>(c))->scan);
  }
  void press(std::uint8_t scan) {
    keyboard_isr(scan);
    keyboard_isr(static_cast<std::uint8_t>(scan | pal::scan::RELEASE));
  }
  std::string typed() const { return std::string(command_strip.cmd_text, static_cast<std::size_t>(command_strip.cmd_len)); }

  TestHost host;
};

TEST_F(KeyboardHandler, EnterHandsTheCommandOverAndLaterKeysWait) {
  type("s25");
  press(ENTER);
  EXPECT_STREQ(command_strip.cmd_text, "S25");
  EXPECT_EQ(command_strip.cmd_len, 3);
  EXPECT_EQ(command_strip.cmd_ok, 1);
  type("9");
  press(ESC);
  EXPECT_STREQ(command_strip.cmd_text, "S25");
  EXPECT_FALSE(abort_request) << "keys wait while a command is pending";
}

TEST_F(KeyboardHandler, EnterOnAnEmptyLineIsIgnored) {
  press(ENTER);
  EXPECT_EQ(command_strip.cmd_ok, 0);
}

TEST_F(KeyboardHandler, EscOnAnEmptyLineLeavesMapMode) {
  press(ESC);
  EXPECT_EQ(command_strip.cmd_ok, 1);
  EXPECT_EQ(command_strip.cmd_text[0], 27);
  EXPECT_TRUE(abort_request);
}

TEST_F(KeyboardHandler, EscAfterTypingClearsTheLine) {
  type("RA");
  press(ESC);
  EXPECT_EQ(command_strip.cmd_len, 0);
  EXPECT_EQ(command_strip.cmd_ok, 0);
  EXPECT_TRUE(abort_request);
}

TEST_F(KeyboardHandler, EscAtAnotherPromptBringsTheCommandPromptBack) {
  set_prompt(2);  // "HEADING:"
  press(ESC);
  EXPECT_EQ(prompt_type, PROMPT_COMMAND);
  EXPECT_EQ(command_strip.cmd_max, 9);
  EXPECT_EQ(command_strip.cmd_ok, 0);
  EXPECT_TRUE(abort_request);
}

TEST_F(KeyboardHandler, ShiftEightIsAStar) {
  pal::key_stroke(*pal::stroke_for_char('*'));  // Shift make, 8 make and release, Shift release
  type("ABC");
  EXPECT_EQ(typed(), "*ABC");
}

TEST_F(KeyboardHandler, ShiftCountsForTheNextKeyOnly) {
  keyboard_isr(SHIFT);
  type("88");
  EXPECT_EQ(typed(), "*8");
}

TEST_F(KeyboardHandler, BackspaceBlankAndKeysWithoutCharacters) {
  type("K1");
  press(BACKSPACE);
  press(SPACE);
  press(pal::scan::F1);
  press(0x1A);  // "[" has no character
  type("2");
  EXPECT_EQ(typed(), "K2");
  press(BACKSPACE);
  press(BACKSPACE);
  press(BACKSPACE);
  EXPECT_EQ(command_strip.cmd_len, 0);
}

TEST_F(KeyboardHandler, AFullLineTakesNoMore) {
  type("ABCDEFGHI");  // cmd_max 9
  type("XY");
  EXPECT_EQ(typed(), "ABCDEFGHI");
  press(BACKSPACE);
  type("Z");
  EXPECT_EQ(typed(), "ABCDEFGHZ");
}

TEST_F(KeyboardHandler, ErrorDisplaysSwallowKeysUntilEsc) {
  for (int state : {PROMPT_BAD_WP, PROMPT_BAD_ENTRY, PROMPT_NO_DATA}) {
    type("AB");
    set_prompt(state);
    command_strip.cmd_len = 2;
    type("CD");
    press(ENTER);
    EXPECT_EQ(command_strip.cmd_ok, 0);
    EXPECT_EQ(prompt_type, state);
    press(ESC);
    EXPECT_EQ(prompt_type, PROMPT_COMMAND);
    EXPECT_EQ(command_strip.cmd_len, 0);
    EXPECT_FALSE(abort_request) << "Esc only clears an error display";
  }
}

TEST_F(KeyboardHandler, SelectWaypointTakesOnlyAnOfferedNumber) {
  type("RIKA");
  press(ENTER);
  saved_command = command_strip;
  command_strip.cmd_ok = 0;
  select_count = 3;
  set_prompt(PROMPT_SELECT_WP);
  type("5");
  EXPECT_EQ(command_strip.cmd_ok, 0);
  EXPECT_EQ(prompt_type, PROMPT_SELECT_WP);
  type("2");
  EXPECT_EQ(select_choice, 2);
  EXPECT_EQ(prompt_type, PROMPT_COMMAND);
  EXPECT_EQ(command_strip.cmd_ok, 1);
  EXPECT_STREQ(command_strip.cmd_text, "RIKA");
}

TEST_F(KeyboardHandler, SelectWaypointEscGivesUpTheChoice) {
  select_count = 3;
  set_prompt(PROMPT_SELECT_WP);
  press(ESC);
  EXPECT_EQ(select_choice, 0);
  EXPECT_EQ(prompt_type, PROMPT_COMMAND);
  EXPECT_EQ(command_strip.cmd_ok, 0);
}

TEST_F(KeyboardHandler, KeysReachTheHandlerNotTheBiosWhileHooked) {
  pal::key_stroke(*pal::stroke_for_char('v'));
  EXPECT_FALSE(pal::bios_key_waiting());
  EXPECT_EQ(typed(), "V");
  unhook_keyboard();
  EXPECT_EQ(keyboard_hooked, 0);
  pal::key_stroke(*pal::stroke_for_char('v'));
  EXPECT_TRUE(pal::bios_key_waiting());
  pal::bios_flush_keys();
  hook_keyboard();
  EXPECT_EQ(command_strip.cmd_len, 0);
}

}  // namespace
