// The palmtop's screen as a picture of lit and dark pixels, the way its display shows it:
// in a graphics mode the video memory pixel for pixel; in a text mode the 40 x 16 text
// region in 8 x 8 character cells with their attributes and the cursor. The window draws
// this picture; tests compare the window against it. Nothing here knows SDL.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/text_region.h"

namespace window {

struct PalmtopPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> lit;  // width x height, row by row; 1 = a lit (dark) pixel

  bool pixel(int x, int y) const { return lit[static_cast<std::size_t>(y) * width + x] != 0; }
};

constexpr int TEXT_COLUMNS = pal::SHOWN_TEXT_COLUMNS;
constexpr int TEXT_ROWS = pal::SHOWN_TEXT_ROWS;
constexpr int CELL_PIXELS = 8;

// One text cell as it is shown: the attribute byte's reverse, bright and underline.
void draw_text_cell(PalmtopPicture& picture, int row, int col, std::uint8_t ch, std::uint8_t attr);

// The text screen of the virtual palmtop (graphics frames go from video memory straight
// to the window's texture). `cursor_shown` is the cursor's blink phase.
PalmtopPicture render_text_picture(bool cursor_shown);

// Whether a cursor blinks on the screen: a text mode, the cursor shown and in the region.
bool cursor_blinks();
// The cursor's cell alone (8 x 8 pixels) in the blink phase `cursor_shown`, and where it
// stands; only while cursor_blinks().
PalmtopPicture render_cursor_cell(bool cursor_shown, int& row, int& col);

}  // namespace window
