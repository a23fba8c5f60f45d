#include "platform/fonts.h"
namespace pal {
const std::uint8_t* font_8x8_glyph(std::uint8_t code) {
  static std::uint8_t glyph[8];
  for (int i = 0; i < 8; ++i) glyph[i] = code >= 0x21 && code < 0x7F ? static_cast<std::uint8_t>(code ^ (i * 37)) : 0;
  return glyph;
}
}
