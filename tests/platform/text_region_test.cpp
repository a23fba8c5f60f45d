#include "platform/text_region.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/profile.h"
#include "platform/video.h"

namespace {

void put_text(int row, int col, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    pal::video_set_cursor(row, col + static_cast<int>(i));
    pal::video_write_char_attr(static_cast<std::uint8_t>(text[i]), pal::ATTR_NORMAL, 1);
  }
}

class TextLeftOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    set_machine(machine_profile_pc);
    pal::video_set_mode(machine().text_mode);
  }
};

TEST_F(TextLeftOnScreen, KeepsTheRowsUpToTheLastUsedOneWithoutTrailingBlanks) {
  put_text(0, 0, "wp.db is missing");
  put_text(2, 3, "\xC9\xCD\xBB");  // box corners and line of code page 437
  put_text(20, 0, "below the region");
  EXPECT_EQ(pal::text_left_on_screen(), "wp.db is missing\n\n   \u2554\u2550\u2557\n");
}

TEST_F(TextLeftOnScreen, LeavesNothingForABlankOrGraphicsScreen) {
  EXPECT_EQ(pal::text_left_on_screen(), "");
  pal::video_set_mode(machine().graphics_mode);
  pal::video_teletype('X');
  EXPECT_EQ(pal::text_left_on_screen(), "");
}

}  // namespace
