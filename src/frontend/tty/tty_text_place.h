// Where each text drawn into the frame is written in the terminal: at the cell its first
// glyph's middle falls in (its glyphs are taken out of the dots under it). Texts never
// share a cell.
// Over the map a text drawn later hides one it meets, as in the frame, except that the
// lines of a window (texts from one pixel column, a line or two apart: a menu, the
// waiting message) each keep a row, one under the other. In the panel's
// column of text a line whose cells an earlier line holds goes to the next row down
// that is free, so that every line of the panel stays readable, in its order.
#pragma once
#include <string>
#include <vector>

#include "frontend/tty/tty_layout.h"
#include "frontend/tty/tty_text_overlay.h"

namespace tty {

struct PlacedText {
  int row;         // terminal row and column of the first character
  int col;
  std::string text;  // code page 437, cut at the part's right edge
};

// `texts` in the order they were drawn; `frame_height` in pixels, `glyph_size` the font's.
std::vector<PlacedText> place_texts(const FrameLayout& layout, int frame_height, int glyph_size,
                                    const std::vector<OverlayText>& texts);

}  // namespace tty
