// Bitmaps: the symbol table, centring, clipping column by column and row by row, the modes.
#include "gfx_fixture.h"

namespace {

// The pixels a bitmap centred on (row, col) must light within the window: every set bit
// whose pixel lies inside it.
PixelSet expected_pixels(const Bitmap& bitmap, int row, int col, const ClipWindow& window) {
  PixelSet pixels;
  const int top = row - bitmap.height / 2;
  const int left = col - bitmap.width / 2;
  for (int r = 0; r < bitmap.height; ++r)
    for (int c = 0; c < bitmap.width; ++c) {
      const int y = top + r;
      const int x = left + c;
      if (((bitmap.rows[r] >> (15 - c)) & 1) && y >= window.clip_top && y <= window.clip_bottom &&
          x >= window.clip_left && x <= window.clip_right)
        pixels.insert({y, x});
    }
  return pixels;
}

TEST_F(GfxTest, SymbolsHaveTheirSizes) {
  const struct {
    const Bitmap* symbol;
    int width, height;
  } table[] = {
      {&SYM_DOT, 3, 3},           {&SYM_CROSS, 5, 5},          {&SYM_HEXAGON, 11, 7},
      {&SYM_FRAMED_HEXAGON, 13, 9}, {&SYM_TWIN, 13, 10},       {&SYM_DIAMOND, 7, 7},
      {&SYM_FRAMED_CHEQUER, 9, 9}, {&SYM_DIAMOND_RING, 7, 7},  {&SYM_CIRCLE, 5, 5},
      {&SYM_TEE, 11, 9},          {&SYM_TRIANGLE_UP, 7, 4},    {&SYM_AIRPLANE, 9, 10},
      {&SYM_TRIANGLE_DOWN, 5, 3},
  };
  for (const auto& entry : table) {
    EXPECT_EQ(entry.symbol->width, entry.width);
    EXPECT_EQ(entry.symbol->height, entry.height);
    // No bit beyond the width, and every row within the height.
    for (int r = 0; r < 16; ++r)
      EXPECT_EQ(entry.symbol->rows[r] & (0xFFFF >> entry.width), r < entry.height ? 0 : entry.symbol->rows[r]);
  }
}

TEST_F(GfxTest, SymbolsAreDrawnCentredWithTheirRows) {
  gfx_draw_bitmap(SYM_AIRPLANE, 20, 30, GFX_DRAW);  // top-left at (15, 26)
  EXPECT_EQ(picture(15, 26, 10, 9),
            (std::vector<std::string>{"....#....", "....#....", "...###...", "..#####..", ".##.#.##.",
                                      "##..#..##", "....#....", "....#....", "...###...", "..##.##.."}));
  gfx_draw_bitmap(SYM_TEE, 50, 50, GFX_DRAW);
  EXPECT_EQ(picture(46, 45, 2, 11), (std::vector<std::string>{".#########.", "###########"}));
  EXPECT_EQ(lit_pixels().size(), expected_pixels(SYM_AIRPLANE, 20, 30, gfx_full_screen()).size() +
                                     expected_pixels(SYM_TEE, 50, 50, gfx_full_screen()).size());
}

// A 16-wide bitmap at every offset across each clip edge, and wholly outside each side.
TEST_F(GfxTest, BitmapsAreCutAtEveryClipEdge) {
  Bitmap block{16, 16, {}};
  for (auto& row : block.rows) row = 0xFFFF;
  const ClipWindow windows[] = {{20, 21, 60, 90}, {0, 0, 199, 639}, {1, 1, 198, 399}};
  for (const ClipWindow& window : windows) {
    for (const Bitmap* bitmap : {static_cast<const Bitmap*>(&block), &SYM_TWIN, &SYM_DOT}) {
      std::vector<Pixel> centres;
      for (int d = -18; d <= 18; ++d) {
        centres.push_back({window.clip_top + d, (window.clip_left + window.clip_right) / 2});
        centres.push_back({window.clip_bottom + d, window.clip_left + 5});
        centres.push_back({(window.clip_top + window.clip_bottom) / 2, window.clip_left + d});
        centres.push_back({window.clip_top + 3, window.clip_right + d});
        centres.push_back({window.clip_top + d, window.clip_right + d});
      }
      for (const Pixel& centre : centres) {
        std::memset(gfx_frame_image(), 0, 16384);
        gfx_set_clip(window);
        gfx_draw_bitmap(*bitmap, static_cast<std::int16_t>(centre.first),
                        static_cast<std::int16_t>(centre.second), GFX_DRAW);
        ASSERT_EQ(lit_pixels(), expected_pixels(*bitmap, centre.first, centre.second, window))
            << "window " << window.clip_left << ".." << window.clip_right << " centre " << centre.first
            << "," << centre.second << " width " << bitmap->width;
      }
    }
  }
}

TEST_F(GfxTest, EraseAfterDrawRestoresTheBackground) {
  for (int c = 0; c < 640; c += 3)
    for (int r = 0; r < 200; r += 2) light(r, c);
  const PixelSet background = lit_pixels();
  gfx_set_clip(gfx_map_window());
  for (const Bitmap* symbol : {&SYM_FRAMED_CHEQUER, &SYM_TWIN, &SYM_CROSS}) {
    gfx_draw_bitmap(*symbol, 100, 397, GFX_DRAW);
    PixelSet drawn = background;
    for (const Pixel& p : expected_pixels(*symbol, 100, 397, gfx_map_window())) drawn.insert(p);
    EXPECT_EQ(lit_pixels(), drawn);
    gfx_draw_bitmap(*symbol, 100, 397, GFX_ERASE);
    PixelSet erased = background;
    for (const Pixel& p : expected_pixels(*symbol, 100, 397, gfx_map_window())) erased.erase(p);
    EXPECT_EQ(lit_pixels(), erased);
    gfx_set_clip(gfx_full_screen());
    std::memset(gfx_frame_image(), 0, 16384);
    for (const Pixel& p : background) light(p.first, p.second);
    gfx_set_clip(gfx_map_window());
  }
}

TEST_F(GfxTest, OpaqueClearsTheSymbolsRectangleWithinTheWindow) {
  fill_frame(0xFF);
  gfx_set_clip({0, 0, 199, 101});
  gfx_draw_bitmap(SYM_CIRCLE, 50, 100, GFX_OPAQUE);  // columns 98 to 101 inside, 102 cut off
  EXPECT_EQ(picture(47, 97, 7, 8), (std::vector<std::string>{"########", "#.######", "##...###", "##...###",
                                                              "##...###", "#.######", "########"}));
}

}  // namespace
