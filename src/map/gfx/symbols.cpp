#include <cstddef>

#include "map/gfx/gfx.h"

namespace {

// A symbol from its rows drawn with "#" for a set pixel, every row as wide as the first.
template <std::size_t height>
constexpr Bitmap symbol(const char* const (&rows)[height]) {
  static_assert(height >= 1 && height <= 16);
  Bitmap bitmap{static_cast<std::uint16_t>(height), 0, {}};
  while (rows[0][bitmap.width] != '\0') ++bitmap.width;
  for (std::size_t r = 0; r < height; ++r)
    for (std::size_t c = 0; rows[r][c] != '\0'; ++c)
      if (rows[r][c] == '#') bitmap.rows[r] = static_cast<std::uint16_t>(bitmap.rows[r] | (0x8000u >> c));
  return bitmap;
}

}  // namespace

constinit const Bitmap SYM_DOT = symbol({"###", "###", "###"});

constinit const Bitmap SYM_CROSS = symbol({"..#..", "..#..", "#####", "..#..", "..#.."});

constinit const Bitmap SYM_HEXAGON = symbol({
    "...#####...",
    "..#.....#..",
    ".#.......#.",
    "#.........#",
    ".#.......#.",
    "..#.....#..",
    "...#####...",
});

constinit const Bitmap SYM_FRAMED_HEXAGON = symbol({
    "#############",
    "#...#####...#",
    "#..#.....#..#",
    "#.#.......#.#",
    "##.........##",
    "#.#.......#.#",
    "#..#.....#..#",
    "#...#####...#",
    "#############",
});

constinit const Bitmap SYM_TWIN = symbol({
    "..#.......#..",
    ".###.....###.",
    "#############",
    ".###.....###.",
    "..#.......#..",
    "...#.....#...",
    "....#...#....",
    ".....###.....",
    ".....###.....",
    ".....###.....",
});

constinit const Bitmap SYM_DIAMOND = symbol({
    "..#.#..",
    ".#.#.#.",
    "#.#.#.#",
    ".#.#.#.",
    "#.#.#.#",
    ".#.#.#.",
    "..#.#..",
});

constinit const Bitmap SYM_FRAMED_CHEQUER = symbol({
    "#########",
    "#..#.#..#",
    "#.#.#.#.#",
    "##.#.#.##",
    "#.#.#.#.#",
    "##.#.#.##",
    "#.#.#.#.#",
    "#..#.#..#",
    "#########",
});

constinit const Bitmap SYM_DIAMOND_RING = symbol({
    "...#...",
    "..###..",
    ".#...#.",
    "##...##",
    ".#...#.",
    "..###..",
    "...#...",
});

constinit const Bitmap SYM_CIRCLE = symbol({".###.", "#...#", "#...#", "#...#", ".###."});

constinit const Bitmap SYM_TEE = symbol({
    ".#########.",
    "###########",
    "...........",
    "..#######..",
    "...#####...",
    "....###....",
    "....###....",
    "....###....",
    "....###....",
});

constinit const Bitmap SYM_TRIANGLE_UP = symbol({"...#...", "..###..", ".#####.", "#######"});

constinit const Bitmap SYM_AIRPLANE = symbol({
    "....#....",
    "....#....",
    "...###...",
    "..#####..",
    ".##.#.##.",
    "##..#..##",
    "....#....",
    "....#....",
    "...###...",
    "..##.##..",
});

constinit const Bitmap SYM_TRIANGLE_DOWN = symbol({"#####", ".###.", "..#.."});
