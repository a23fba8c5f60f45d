#include "frontend/tty/tty_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(TtyLayout, TextRegionIsCentredAndFramedWhenThereIsRoom) {
  const struct {
    int columns, rows;
    bool fits, framed;
    int top, left;
  } cases[] = {
      {80, 24, true, true, 4, 20}, {40, 16, true, false, 0, 0}, {41, 17, true, false, 0, 0},
      {42, 18, true, true, 1, 1},  {39, 30, false, false, 0, 0}, {100, 15, false, false, 0, 0},
  };
  for (const auto& c : cases) {
    const tty::TextPlacement place = tty::place_text_screen(c.columns, c.rows);
    EXPECT_EQ(place.fits, c.fits) << c.columns << "x" << c.rows;
    if (!c.fits) continue;
    EXPECT_EQ(place.framed, c.framed) << c.columns << "x" << c.rows;
    EXPECT_EQ(place.top, c.top) << c.columns << "x" << c.rows;
    EXPECT_EQ(place.left, c.left) << c.columns << "x" << c.rows;
  }
}

TEST(TtyLayout, GraphicsFrameKeepsItsShapeAndIsNeverEnlarged) {
  const struct {
    int width, height, columns, rows;
    int dot_width, dot_height, cell_columns, cell_rows, top, left;
  } cases[] = {
      {640, 200, 400, 60, 640, 200, 320, 50, 5, 40},  // room to spare: full size, centred
      {640, 200, 80, 24, 160, 50, 80, 13, 5, 0},      // width limits
      {640, 200, 320, 20, 256, 80, 128, 20, 0, 96},   // height limits
      {240, 128, 120, 32, 240, 128, 120, 32, 0, 0},   // the 95LX screen exactly
      {240, 128, 100, 40, 200, 106, 100, 27, 6, 0},
  };
  for (const auto& c : cases) {
    const tty::GraphicsPlacement p = tty::place_graphics(c.width, c.height, c.columns, c.rows);
    const std::string where = std::to_string(c.columns) + "x" + std::to_string(c.rows);
    EXPECT_EQ(p.dot_width, c.dot_width) << where;
    EXPECT_EQ(p.dot_height, c.dot_height) << where;
    EXPECT_EQ(p.columns, c.cell_columns) << where;
    EXPECT_EQ(p.rows, c.cell_rows) << where;
    EXPECT_EQ(p.top, c.top) << where;
    EXPECT_EQ(p.left, c.left) << where;
  }
  EXPECT_EQ(tty::place_graphics(640, 200, 0, 24).columns, 0);
}

}  // namespace
