// The graphics frame as Unicode braille: each terminal cell shows 2 x 4 dots. A frame
// larger than the dots available is scaled down with every dot lit when any pixel it
// covers is lit, so that one-pixel lines and the panel's text strokes do not vanish.
#pragma once
#include <cstdint>
#include <vector>

namespace tty {

// The braille character with the dot at (x, y) of the 2 x 4 cell set for each bit of
// `cell_bits` (bit y * 2 + x).
char32_t braille_char(std::uint8_t cell_bits);

struct BrailleImage {
  int columns = 0;
  int rows = 0;
  std::vector<char32_t> cells;  // row by row; U+2800 is a cell without dots
};

// `pixels` is the frame row by row, one byte per pixel (non-zero is lit), `width` x
// `height`; the image is `dot_width` x `dot_height` dots (at most the frame's size).
BrailleImage pack_braille(const std::vector<std::uint8_t>& pixels, int width, int height,
                          int dot_width, int dot_height);

}  // namespace tty
