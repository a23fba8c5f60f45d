// Where the palmtop screen goes in a terminal of a given size: the 40 x 16 text region
// centred (with a frame around it when there is room), or the graphics frame as braille
// dots, scaled down to fit when the terminal is smaller than the frame; when its text
// would not fit at the scaled size, the panel beside the map becomes a column of text.
#pragma once

#include "platform/text_region.h"

namespace tty {

constexpr int TEXT_COLUMNS = pal::SHOWN_TEXT_COLUMNS;  // the region every screen is laid out in
constexpr int TEXT_ROWS = pal::SHOWN_TEXT_ROWS;

struct TextPlacement {
  bool fits;    // false: the terminal is smaller than 40 x 16
  bool framed;  // a one-cell frame around the region fits as well
  int top;      // terminal row and column of the region's first cell
  int left;
};
TextPlacement place_text_screen(int term_columns, int term_rows);

// A braille cell holds 2 x 4 dots.
constexpr int DOTS_PER_CELL_X = 2;
constexpr int DOTS_PER_CELL_Y = 4;

struct GraphicsPlacement {
  int dot_width;  // size of the scaled frame in dots, never larger than the frame
  int dot_height;
  int columns;  // size in terminal cells
  int rows;
  int top;  // terminal row and column of the first cell
  int left;
};
// Braille dots are about square in common terminal fonts, so the frame keeps its shape.
GraphicsPlacement place_graphics(int frame_width, int frame_height, int term_columns,
                                 int term_rows);

// A part of the frame shown in the terminal: pixel columns first_x to first_x + width - 1
// of every row, drawn as `place` says.
struct FramePart {
  int first_x = 0;
  int width = 0;
  GraphicsPlacement place{};
};

// The cell of a narrow glyph, in pixels.
struct TextGrid {
  int advance;
  int line_pitch;
};

// How the frame is laid out. The whole frame keeps its shape while that gives each glyph
// a cell of its own at least (text there is written at its scaled place). Otherwise the
// map (the columns left of `panel_x`) keeps its shape in what the panel leaves, and the
// panel (the columns from `panel_x`) is stretched to a column of text, a cell a glyph
// across and a row a text line down where the terminal has the rows.
struct FrameLayout {
  bool panel_column = false;
  FramePart map;    // the whole frame without a panel column
  FramePart panel;  // only with a panel column
};
FrameLayout place_frame(int frame_width, int frame_height, int panel_x, TextGrid grid, int term_columns,
                        int term_rows);

}  // namespace tty
