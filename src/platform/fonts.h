// The fonts of text in a graphics mode: the 8 x 8 character set of codes 0 to 127 and the
// 95LX's 6 x 6 font of codes " " to "[". Both are this system's own designs. The BIOS
// teletype draws with them in a graphics mode, and so do the graphics primitives.
#pragma once
#include <cstdint>

#include "platform/profile.h"

namespace pal {

constexpr int FONT_8X8_ROWS = 8;
constexpr int FONT_6X6_ROWS = 6;  // each row's six pixels in bits 7 to 2

// The glyph's rows (top first, bit 7 leftmost), or nullptr for a code without a glyph.
const std::uint8_t* font_8x8_glyph(std::uint8_t code);
const std::uint8_t* font_6x6_glyph(std::uint8_t code);

// How a font is placed: text drawn at a point has its first glyph's top-left pixel at
// the offsets from it, and each next glyph `advance` pixels further right.
struct FontMetrics {
  int glyph_size;  // pixels a side
  int advance;
  int top_from_point;
  int left_from_point;
  bool doubles;  // has double-width text
};
const FontMetrics& font_metrics(GraphicsFont font);

// The glyph of a code in the given font.
struct FontGlyph {
  const std::uint8_t* rows;  // nullptr: no glyph for this code
  int size;                  // pixels a side of the cell
};
FontGlyph font_glyph(GraphicsFont font, std::uint8_t code);

}  // namespace pal
