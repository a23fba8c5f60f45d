// The window's palettes, one row each: the colours it shows the palmtop's lit and dark
// pixels in. The window cycles through them with F12, a key the palmtop never had.
#pragma once
#include <cstdint>
#include <string_view>

namespace window {

struct Palette {
  const char* name;      // as --palette and the window's settings file name it
  std::uint32_t glass;   // a dark pixel (ARGB)
  std::uint32_t ink;     // a lit pixel
  std::uint32_t border;  // the window around the screen
};

constexpr Palette PALETTES[] = {
    {"day", 0xFFC4CFA1, 0xFF1C2414, 0xFF8A9470},    // the LCD: dark grey ink on grey-green glass
    {"night", 0xFF0A0C0A, 0xFF7E8A76, 0xFF000000},  // a dark screen with dim light text
    {"red", 0xFF000000, 0xFFB01808, 0xFF000000},    // dim red on black, for night vision
};
constexpr int PALETTE_COUNT = static_cast<int>(sizeof PALETTES / sizeof PALETTES[0]);

// The index of the palette named `name`, or -1.
constexpr int palette_index(std::string_view name) {
  for (int i = 0; i < PALETTE_COUNT; ++i)
    if (name == PALETTES[i].name) return i;
  return -1;
}

}  // namespace window
