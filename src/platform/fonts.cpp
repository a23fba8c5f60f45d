#include "platform/fonts.h"

namespace pal {

FontGlyph font_glyph(GraphicsFont font, std::uint8_t code) {
  if (font == GraphicsFont::builtin_6x6) return {font_6x6_glyph(code), FONT_6X6_ROWS};
  return {font_8x8_glyph(code), FONT_8X8_ROWS};
}

}  // namespace pal
