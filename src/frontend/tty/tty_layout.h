// Where the palmtop screen goes in a terminal of a given size: the 40 x 16 text region
// centred (with a frame around it when there is room), or the graphics frame as braille
// dots, scaled down to fit when the terminal is smaller than the frame.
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

}  // namespace tty
