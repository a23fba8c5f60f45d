#include "frontend/tty/tty_braille.h"

#include <algorithm>

#include "frontend/tty/tty_layout.h"

namespace tty {

char32_t braille_char(std::uint8_t cell_bits) {
  // Unicode numbers the dots down the left column (1 2 3), down the right (4 5 6), then
  // the bottom row (7 8): bit n of the code is dot n + 1.
  static constexpr std::uint8_t DOT_BIT[4][2] = {
      {0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  std::uint32_t code = 0;
  for (int y = 0; y < DOTS_PER_CELL_Y; ++y)
    for (int x = 0; x < DOTS_PER_CELL_X; ++x)
      if (cell_bits & (1u << (y * DOTS_PER_CELL_X + x))) code |= DOT_BIT[y][x];
  return static_cast<char32_t>(0x2800 + code);
}

namespace {

// The first pixel (along one axis) that dot `dot` of `dots` covers in `size` pixels.
int first_pixel(int dot, int dots, int size) {
  return static_cast<int>(static_cast<long>(dot) * size / dots);
}

}  // namespace

BrailleImage pack_braille(const std::vector<std::uint8_t>& pixels, int width, int height,
                          int dot_width, int dot_height) {
  BrailleImage image;
  if (width <= 0 || height <= 0 || dot_width <= 0 || dot_height <= 0 ||
      pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return image;
  if (dot_width > width) dot_width = width;
  if (dot_height > height) dot_height = height;
  image.columns = (dot_width + DOTS_PER_CELL_X - 1) / DOTS_PER_CELL_X;
  image.rows = (dot_height + DOTS_PER_CELL_Y - 1) / DOTS_PER_CELL_Y;
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(image.columns * image.rows), 0);
  // The pixel columns of each dot, found once for every row of dots.
  std::vector<int> first_x(static_cast<std::size_t>(dot_width) + 1);
  for (int dx = 0; dx <= dot_width; ++dx) first_x[static_cast<std::size_t>(dx)] = first_pixel(dx, dot_width, width);
  // The pixel rows of a row of dots folded into one: lit where any of them is lit.
  std::vector<std::uint8_t> folded(static_cast<std::size_t>(width));
  for (int dy = 0; dy < dot_height; ++dy) {
    const int y0 = first_pixel(dy, dot_height, height);
    const int y1 = first_pixel(dy + 1, dot_height, height);
    std::fill(folded.begin(), folded.end(), 0);
    bool any = false;
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
      for (int x = 0; x < width; ++x) folded[static_cast<std::size_t>(x)] |= row[x];
    }
    for (int x = 0; x < width && !any; ++x) any = folded[static_cast<std::size_t>(x)] != 0;
    if (!any) continue;
    std::uint8_t* cells = bits.data() + static_cast<std::size_t>(dy / DOTS_PER_CELL_Y) * static_cast<std::size_t>(image.columns);
    const int row_bit = (dy % DOTS_PER_CELL_Y) * DOTS_PER_CELL_X;
    for (int dx = 0; dx < dot_width; ++dx) {
      bool lit = false;
      for (int x = first_x[static_cast<std::size_t>(dx)]; x < first_x[static_cast<std::size_t>(dx) + 1] && !lit; ++x)
        lit = folded[static_cast<std::size_t>(x)] != 0;
      if (lit) cells[dx / DOTS_PER_CELL_X] |= static_cast<std::uint8_t>(1u << (row_bit + dx % DOTS_PER_CELL_X));
    }
  }
  image.cells.reserve(bits.size());
  for (std::uint8_t cell_bits : bits) image.cells.push_back(braille_char(cell_bits));
  return image;
}

}  // namespace tty
