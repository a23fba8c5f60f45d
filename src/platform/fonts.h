#pragma once
#include <cstdint>
namespace pal {
const std::uint8_t* font_8x8_glyph(std::uint8_t code);
}
