#include "frontend/sdl/text_glyphs.h"

#include <cstring>

#include "platform/fonts.h"

namespace window {
namespace {

// Line weights of the four arms of a box-drawing character: 0 none, 1 single, 2 double.
struct Arms {
  std::uint8_t up, down, left, right;
};

// Code page 437 B3h to DAh, in order.
constexpr Arms BOX_ARMS[40] = {
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0}, {0, 1, 2, 0},
    {2, 2, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 2, 0},
    {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1},
    {1, 1, 1, 1}, {1, 1, 0, 2}, {2, 2, 0, 1}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2},
    {0, 2, 2, 2}, {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2}, {1, 0, 2, 2}, {2, 0, 1, 1},
    {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2}, {0, 2, 0, 1},
    {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},
};

constexpr int CENTRE = 3;  // single lines run along row 3 and column 3

struct Canvas {
  Glyph8x8 rows{};
  void set(int row, int col, bool on) {
    const auto bit = static_cast<std::uint8_t>(0x80 >> col);
    rows[row] = static_cast<std::uint8_t>(on ? rows[row] | bit : rows[row] & ~bit);
  }
  // Rows top..bottom and columns left..right, inclusive.
  void fill(int top, int left, int bottom, int right, bool on) {
    for (int row = top; row <= bottom; ++row)
      for (int col = left; col <= right; ++col) set(row, col, on);
  }
};

// An arm as a rectangle from the cell's edge towards its centre. `reach` is how far past
// the centre line it goes (1 for the outer edge of a double line, 0 for the centre).
enum class Side { up, down, left, right };
void arm_rect(Canvas& canvas, Side side, int across_from, int across_to, int reach, bool on) {
  switch (side) {
    case Side::up: canvas.fill(0, across_from, CENTRE + reach, across_to, on); break;
    case Side::down: canvas.fill(CENTRE - reach, across_from, 7, across_to, on); break;
    case Side::left: canvas.fill(across_from, 0, across_to, CENTRE + reach, on); break;
    case Side::right: canvas.fill(across_from, CENTRE - reach, across_to, 7, on); break;
  }
}

// Double lines are drawn as a stroke three pixels wide with its middle line taken out
// again, so that corners, tees and crossings nest their inner and outer lines; single
// lines go on top.
Glyph8x8 box_glyph(const Arms& arms) {
  Canvas canvas;
  const std::pair<Side, std::uint8_t> sides[4] = {
      {Side::up, arms.up}, {Side::down, arms.down}, {Side::left, arms.left}, {Side::right, arms.right}};
  for (const auto& [side, weight] : sides)
    if (weight == 2) arm_rect(canvas, side, CENTRE - 1, CENTRE + 1, 1, true);
  for (const auto& [side, weight] : sides)
    if (weight == 2) arm_rect(canvas, side, CENTRE, CENTRE, 0, false);
  for (const auto& [side, weight] : sides)
    if (weight == 1) arm_rect(canvas, side, CENTRE, CENTRE, 0, true);
  return canvas.rows;
}

Glyph8x8 repeated(std::uint8_t even_rows, std::uint8_t odd_rows) {
  Glyph8x8 glyph{};
  for (int row = 0; row < 8; ++row) glyph[row] = row % 2 ? odd_rows : even_rows;
  return glyph;
}

Glyph8x8 upper_glyph(std::uint8_t code) {
  if (code >= 0xB3 && code <= 0xDA) return box_glyph(BOX_ARMS[code - 0xB3]);
  switch (code) {
    case 0xB0: return repeated(0x88, 0x22);  // light shade
    case 0xB1: return repeated(0xAA, 0x55);  // medium shade
    case 0xB2: return repeated(0xEE, 0xBB);  // dark shade
    case 0xDB: return repeated(0xFF, 0xFF);  // full block
    case 0xDC: return {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};  // lower half
    case 0xDD: return repeated(0xF0, 0xF0);                  // left half
    case 0xDE: return repeated(0x0F, 0x0F);                  // right half
    case 0xDF: return {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};  // upper half
    case 0xF8: return {0x38, 0x44, 0x44, 0x38, 0, 0, 0, 0};  // degree sign
    case 0xF9: return {0, 0, 0, 0x18, 0x18, 0, 0, 0};        // bullet
    case 0xFA: return {0, 0, 0, 0, 0x10, 0, 0, 0};           // middle dot
    case 0xFE: return {0, 0, 0x3C, 0x3C, 0x3C, 0x3C, 0, 0};  // small square
    case 0xF1: return {0x10, 0x10, 0x7C, 0x10, 0x10, 0, 0x7C, 0};  // plus-minus
    default: return {};
  }
}

}  // namespace

Glyph8x8 text_glyph(std::uint8_t code) {
  if (code >= 0x80) return upper_glyph(code);
  Glyph8x8 glyph{};
  if (const std::uint8_t* rows = pal::font_8x8_glyph(code)) std::memcpy(glyph.data(), rows, glyph.size());
  return glyph;
}

}  // namespace window
