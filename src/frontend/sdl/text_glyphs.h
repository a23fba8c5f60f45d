// The 8 x 8 glyphs of the text screen in a window: codes 0 to 127 are the palmtop's own
// font (the one graphics modes print with), codes 128 to 255 the box-drawing, block and
// symbol characters of code page 437 that text screens use, drawn here from their shape.
// A code with no glyph is blank.
#pragma once
#include <array>
#include <cstdint>

namespace window {

using Glyph8x8 = std::array<std::uint8_t, 8>;  // top row first, bit 7 the leftmost pixel

Glyph8x8 text_glyph(std::uint8_t code);

}  // namespace window
