#include "frontend/tty/tty_braille.h"

#include <gtest/gtest.h>

namespace {

struct Frame {
  int width, height;
  std::vector<std::uint8_t> pixels;
  Frame(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), 0) {}
  void set(int x, int y) { pixels[static_cast<std::size_t>(y * width + x)] = 1; }
};

TEST(TtyBraille, EachDotOfTheCellHasItsUnicodeBit) {
  // (x, y) of the 2 x 4 cell -> the dot's bit in U+2800 to U+28FF
  const struct {
    int x, y;
    char32_t code;
  } dots[] = {{0, 0, U'\u2801'}, {0, 1, U'\u2802'}, {0, 2, U'\u2804'}, {1, 0, U'\u2808'},
              {1, 1, U'\u2810'}, {1, 2, U'\u2820'}, {0, 3, U'\u2840'}, {1, 3, U'\u2880'}};
  for (const auto& dot : dots) {
    Frame frame(2, 4);
    frame.set(dot.x, dot.y);
    const tty::BrailleImage image = tty::pack_braille(frame.pixels, 2, 4, 2, 4);
    ASSERT_EQ(image.cells.size(), 1u);
    EXPECT_EQ(image.cells[0], dot.code) << "dot " << dot.x << "," << dot.y;
  }
  EXPECT_EQ(tty::braille_char(0x00), U'\u2800');
  EXPECT_EQ(tty::braille_char(0xFF), U'\u28FF');
}

TEST(TtyBraille, FullSizeFramePacksTwoByFourPixelsPerCell) {
  Frame frame(640, 200);
  frame.set(0, 0);
  frame.set(639, 199);
  frame.set(5, 9);  // cell (2, 2), dot (1, 1)
  const tty::BrailleImage image = tty::pack_braille(frame.pixels, 640, 200, 640, 200);
  ASSERT_EQ(image.columns, 320);
  ASSERT_EQ(image.rows, 50);
  EXPECT_EQ(image.cells[0], U'\u2801');
  EXPECT_EQ(image.cells[2 * 320 + 2], U'\u2810');
  EXPECT_EQ(image.cells[49 * 320 + 319], U'\u2880');
  int lit = 0;
  for (char32_t cell : image.cells) lit += cell != U'\u2800';
  EXPECT_EQ(lit, 3);
}

TEST(TtyBraille, OnePixelLinesSurviveScalingDown) {
  Frame frame(640, 200);
  for (int x = 0; x < 640; ++x) frame.set(x, 101);  // a horizontal line on an odd row
  for (int y = 0; y < 200; ++y) frame.set(333, y);  // a vertical line on an odd column
  // An 80 x 24 terminal: a quarter of the width.
  const tty::BrailleImage image = tty::pack_braille(frame.pixels, 640, 200, 160, 50);
  ASSERT_EQ(image.columns, 80);
  ASSERT_EQ(image.rows, 13);
  auto dot = [&](int dx, int dy) {
    const char32_t cell = image.cells[static_cast<std::size_t>((dy / 4) * 80 + dx / 2)];
    return ((cell - 0x2800) & [&] {
             static constexpr unsigned BIT[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20},
                                                    {0x40, 0x80}};
             return BIT[dy % 4][dx % 2];
           }()) != 0;
  };
  int row_dots = 0, column_dots = 0;
  for (int dx = 0; dx < 160; ++dx) row_dots += dot(dx, 101 * 50 / 200);
  for (int dy = 0; dy < 50; ++dy) column_dots += dot(333 * 160 / 640, dy);
  EXPECT_EQ(row_dots, 160);
  EXPECT_EQ(column_dots, 50);
}

TEST(TtyBraille, PartialCellsAtTheEdgesAndBadSizes) {
  Frame frame(3, 5);
  frame.set(2, 4);
  const tty::BrailleImage image = tty::pack_braille(frame.pixels, 3, 5, 3, 5);
  ASSERT_EQ(image.columns, 2);
  ASSERT_EQ(image.rows, 2);
  EXPECT_EQ(image.cells[3], U'\u2801');
  // Never scaled up, and nothing from a frame that is not there.
  EXPECT_EQ(tty::pack_braille(frame.pixels, 3, 5, 30, 50).columns, 2);
  EXPECT_TRUE(tty::pack_braille(frame.pixels, 4, 5, 4, 5).cells.empty());
  EXPECT_TRUE(tty::pack_braille(frame.pixels, 3, 5, 0, 5).cells.empty());
}

}  // namespace
