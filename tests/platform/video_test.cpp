// The BIOS video service's graphics side: modes 6 and 20h, teletype text drawn into video
// memory, scrolling, and setting a mode clearing what the last one showed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "platform/profile.h"
#include "platform/text_trace.h"
#include "platform/video.h"

namespace {

std::vector<std::string> traced;

void record(const pal::TextTrace& trace) {
  traced.push_back(std::to_string(trace.row) + " " + std::to_string(trace.col) + " " +
                   std::to_string(trace.mode) + " " +
                   std::string(reinterpret_cast<const char*>(trace.text), static_cast<std::size_t>(trace.length)));
}

class VideoGraphics : public ::testing::Test {
 protected:
  void SetUp() override {
    traced.clear();
    pal::set_text_trace_listener(record);
  }
  void TearDown() override {
    pal::set_text_trace_listener(nullptr);
    set_machine(machine_profile_100);
  }
  static void print(const char* text) {
    for (; *text; ++text) pal::video_teletype(static_cast<std::uint8_t>(*text));
  }
  // The pixels of a cell-sized area as "#" and ".".
  static std::vector<std::string> pixels(int top, int left, int rows, int cols) {
    std::vector<std::string> lines;
    for (int r = top; r < top + rows; ++r) {
      std::string line;
      for (int c = left; c < left + cols; ++c) line += pal::video_pixel(c, r) ? '#' : '.';
      lines.push_back(line);
    }
    return lines;
  }
  static std::vector<std::string> glyph(const std::uint8_t* rows, int size, int cell_width, int offset) {
    std::vector<std::string> lines(8, std::string(static_cast<std::size_t>(cell_width), '.'));
    for (int r = 0; r < size; ++r)
      for (int c = 0; c < size && c + offset < cell_width; ++c)
        if ((rows[r] >> (7 - c)) & 1) lines[static_cast<std::size_t>(r + offset)][static_cast<std::size_t>(c + offset)] = '#';
    return lines;
  }
};

TEST_F(VideoGraphics, TeletypeDrawsGlyphsAtTextRowAndColumnTimesEight) {
  set_machine(machine_profile_100);
  pal::video_set_mode(6);
  EXPECT_TRUE(pal::video_is_graphics());
  EXPECT_EQ(pal::video_columns(), 80);
  EXPECT_EQ(pal::video_rows(), 25);
  std::memset(pal::video_memory(), 0xFF, 16384);  // the cells are replaced, not added to
  pal::video_set_cursor(2, 5);
  print("IN");
  EXPECT_EQ(pixels(16, 40, 8, 8), glyph(pal::font_8x8_glyph('I'), 8, 8, 0));
  EXPECT_EQ(pixels(16, 48, 8, 8), glyph(pal::font_8x8_glyph('N'), 8, 8, 0));
  EXPECT_EQ(pixels(16, 56, 8, 8), std::vector<std::string>(8, "########"));
  EXPECT_EQ(traced, (std::vector<std::string>{"20 44 -1 I", "20 52 -1 N"}));
}

TEST_F(VideoGraphics, ThePalmtop95HasMode20hAndItsOwnFont) {
  set_machine(machine_profile_95);
  pal::video_set_mode(machine_profile_95.graphics_mode);
  EXPECT_EQ(machine_profile_95.graphics_mode, 0x20);
  EXPECT_TRUE(pal::video_is_graphics());
  EXPECT_EQ(pal::video_memory_size(), 3840);
  EXPECT_EQ(pal::video_columns(), 40);
  EXPECT_EQ(pal::video_rows(), 16);
  pal::video_set_cursor(14, 39);  // the last cell would scroll
  print("W");
  EXPECT_EQ(pixels(112, 234, 8, 6), glyph(pal::font_6x6_glyph('W'), 6, 6, 1));
  EXPECT_EQ(traced, std::vector<std::string>{"112 234 -1 W"});
}

TEST_F(VideoGraphics, TeletypeScrollsTheGraphicsScreenByATextRow) {
  set_machine(machine_profile_100);
  pal::video_set_mode(6);
  pal::video_set_cursor(24, 0);
  print("A\r\nB");
  EXPECT_EQ(pixels(184, 0, 8, 8), glyph(pal::font_8x8_glyph('A'), 8, 8, 0));
  EXPECT_EQ(pixels(192, 0, 8, 8), glyph(pal::font_8x8_glyph('B'), 8, 8, 0));
}

TEST_F(VideoGraphics, SettingAModeClearsWhatWasDrawn) {
  set_machine(machine_profile_100);
  pal::video_set_mode(6);
  std::memset(pal::video_memory(), 0xA5, 16384);
  pal::video_set_mode(7);
  pal::video_set_mode(6);
  for (int i = 0; i < pal::video_memory_size(); ++i) ASSERT_EQ(pal::video_memory()[i], 0) << i;
  // A text mode after a wider one shows blanks only.
  pal::video_set_mode(3);
  pal::video_set_cursor(24, 79);
  print("Z");
  pal::video_set_mode(7);
  for (int r = 0; r < pal::video_rows(); ++r)
    for (int c = 0; c < pal::video_columns(); ++c) ASSERT_EQ(pal::video_cell(r, c).ch, ' ');
  EXPECT_TRUE(traced.empty());  // text modes are not traced
}

}  // namespace
