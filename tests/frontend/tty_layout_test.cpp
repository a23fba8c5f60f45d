#include "frontend/tty/tty_layout.h"
#include "frontend/tty/tty_text_place.h"

#include <map>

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

namespace {

TEST(TtyLayout, ThePanelBecomesAColumnOfTextWhereTheFrameCannotHoldItsText) {
  const tty::TextGrid grid{8, 8};
  const struct {
    int columns, rows;
    bool column;
    int map_columns, panel_columns, panel_rows;
  } cases[] = {
      {80, 24, true, 50, 30, 24},   // 25 text lines in 24 rows: as many as there are
      {120, 40, true, 90, 30, 25},  // a row for each text line
      {200, 60, false, 200, 0, 0},  // the whole frame, a cell for each glyph
  };
  for (const auto& c : cases) {
    const std::string where = std::to_string(c.columns) + "x" + std::to_string(c.rows);
    const tty::FrameLayout layout = tty::place_frame(640, 200, 400, grid, c.columns, c.rows);
    EXPECT_EQ(layout.panel_column, c.column) << where;
    EXPECT_EQ(layout.map.place.columns, c.map_columns) << where;
    if (!c.column) continue;
    EXPECT_EQ(layout.map.width, 400) << where;
    EXPECT_EQ(layout.panel.first_x, 400) << where;
    EXPECT_EQ(layout.panel.place.columns, c.panel_columns) << where;
    EXPECT_EQ(layout.panel.place.rows, c.panel_rows) << where;
    EXPECT_EQ(layout.panel.place.left, layout.map.place.left + layout.map.place.columns) << where;
    EXPECT_LE(layout.panel.place.left + layout.panel.place.columns, c.columns) << where;
  }
}

TEST(TtyLayout, TextsNeverShareACell) {
  const tty::FrameLayout layout = tty::place_frame(640, 200, 400, {8, 8}, 80, 24);
  ASSERT_TRUE(layout.panel_column);
  const auto text = [](int top, int left, int advance, const char* codes) {
    return tty::OverlayText{top, left, advance, codes};
  };
  // Panel lines 9 pixels apart, two of which the 24 rows put on one row, and a degree
  // mark beside a value; over the map, a label drawn over by a later one.
  const std::vector<tty::OverlayText> texts = {
      text(139, 426, 8, "TIME"), text(148, 426, 8, "T/O"), text(157, 426, 8, "AIR"),
      text(139, 522, 16, "12:00"), text(10, 474, 8, "o"), text(13, 426, 16, "270"),
      text(50, 100, 8, "KBOS"), text(52, 104, 8, "BOSOX"),
      text(8, 295, 8, "CDI"), text(16, 295, 8, "MENU"), text(24, 295, 8, "SCALE"),  // a menu's lines
  };
  const std::vector<tty::PlacedText> placed = tty::place_texts(layout, 200, 8, texts);
  std::map<std::pair<int, int>, char> cells;
  std::map<std::string, tty::PlacedText> by_text;
  for (const tty::PlacedText& p : placed) {
    by_text.emplace(p.text, p);
    for (std::size_t i = 0; i < p.text.size(); ++i)
      EXPECT_TRUE(cells.emplace(std::pair{p.row, p.col + static_cast<int>(i)}, p.text[i]).second) << p.text;
  }
  ASSERT_EQ(by_text.count("KBOS"), 0u) << "the label drawn over";
  ASSERT_EQ(by_text.count("BOSOX"), 1u);
  for (const char* shown : {"TIME", "T/O", "AIR", "12:00", "o", "270"}) ASSERT_EQ(by_text.count(shown), 1u) << shown;
  // In their order, each on a row of its own, in the panel's column.
  EXPECT_LT(by_text.at("TIME").row, by_text.at("T/O").row);
  EXPECT_LT(by_text.at("T/O").row, by_text.at("AIR").row);
  EXPECT_EQ(by_text.at("TIME").row, by_text.at("12:00").row);
  EXPECT_EQ(by_text.at("TIME").col, layout.panel.place.left + 3);
  EXPECT_EQ(by_text.at("12:00").col, layout.panel.place.left + 15);
  EXPECT_LT(by_text.at("BOSOX").col, layout.panel.place.left);
  // The menu's lines, two to a row at this scale, each keep a row, one under the other.
  EXPECT_EQ(by_text.at("MENU").row, by_text.at("CDI").row + 1);
  EXPECT_EQ(by_text.at("SCALE").row, by_text.at("MENU").row + 1);
}

}  // namespace
