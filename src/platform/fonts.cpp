#include "platform/fonts.h"

namespace pal {

const FontMetrics& font_metrics(GraphicsFont font) {
  // The 8 x 8 glyphs are centred on the point; the 6 x 6 ones start one pixel below and
  // right of it.
  static constexpr FontMetrics BIOS_8X8{FONT_8X8_ROWS, 8, -4, -4, true};
  static constexpr FontMetrics BUILTIN_6X6{FONT_6X6_ROWS, 6, 1, 1, false};
  return font == GraphicsFont::builtin_6x6 ? BUILTIN_6X6 : BIOS_8X8;
}

FontGlyph font_glyph(GraphicsFont font, std::uint8_t code) {
  if (font == GraphicsFont::builtin_6x6) return {font_6x6_glyph(code), FONT_6X6_ROWS};
  return {font_8x8_glyph(code), FONT_8X8_ROWS};
}

}  // namespace pal
