// Lines: clipped at the window's edges, both end points drawn, every octant.
#include <algorithm>
#include <cstdlib>

#include "gfx_fixture.h"

namespace {

void line(int r1, int c1, int r2, int c2) {
  gfx_line(static_cast<std::int16_t>(r1), static_cast<std::int16_t>(c1), static_cast<std::int16_t>(r2),
           static_cast<std::int16_t>(c2), GFX_DRAW);
}

TEST_F(GfxTest, LinesWhollyOutsideOneSideDrawNothing) {
  gfx_set_clip({10, 20, 100, 300});
  const int cases[][4] = {{0, 0, 9, 400},     {101, 0, 150, 400}, {0, 19, 150, 5},
                          {0, 301, 150, 639}, {5, 5, 9, 19},      {-32768, -32768, 9, 32767}};
  for (const auto& c : cases) {
    line(c[0], c[1], c[2], c[3]);
    EXPECT_TRUE(lit_pixels().empty()) << c[0] << "," << c[1] << " " << c[2] << "," << c[3];
  }
}

TEST_F(GfxTest, HorizontalVerticalAndSinglePointLines) {
  gfx_set_clip({10, 20, 100, 300});
  line(50, 0, 50, 639);
  line(0, 40, 199, 40);
  line(70, 70, 70, 70);
  PixelSet expected;
  for (int c = 20; c <= 300; ++c) expected.insert({50, c});
  for (int r = 10; r <= 100; ++r) expected.insert({r, 40});
  expected.insert({70, 70});
  EXPECT_EQ(lit_pixels(), expected);
}

// Inside the window a line is one pixel per step of its longer axis, end points included,
// each step moving the other axis by at most one, towards the other end.
void expect_walk(const PixelSet& pixels, int r1, int c1, int r2, int c2) {
  const bool steep = std::abs(r2 - r1) > std::abs(c2 - c1);
  const int steps = std::max(std::abs(r2 - r1), std::abs(c2 - c1));
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(steps + 1)) << r1 << "," << c1 << " " << r2 << "," << c2;
  EXPECT_TRUE(pixels.count({r1, c1}));
  EXPECT_TRUE(pixels.count({r2, c2}));
  for (const Pixel& p : pixels) {
    EXPECT_GE(p.first, std::min(r1, r2));
    EXPECT_LE(p.first, std::max(r1, r2));
    EXPECT_GE(p.second, std::min(c1, c2));
    EXPECT_LE(p.second, std::max(c1, c2));
    // Within half a pixel of the ideal line, plus the walk's rounding.
    const double along = steep ? (p.first - r1) / double(r2 - r1) : (p.second - c1) / double(c2 - c1);
    const double ideal = steep ? c1 + along * (c2 - c1) : r1 + along * (r2 - r1);
    EXPECT_LE(std::abs((steep ? p.second : p.first) - ideal), 1.0);
  }
}

TEST_F(GfxTest, LinesInEveryOctantWalkFromEndToEnd) {
  const int ends[][2] = {{30, 7}, {7, 30}, {-7, 30}, {-30, 7}, {-30, -7}, {-7, -30}, {7, -30}, {30, -7},
                         {20, 20}, {-20, 20}, {1, 0}, {0, 1}};
  for (const auto& end : ends) {
    std::memset(gfx_frame_image(), 0, 16384);
    line(100, 300, 100 + end[0], 300 + end[1]);
    expect_walk(lit_pixels(), 100, 300, 100 + end[0], 300 + end[1]);
  }
}

TEST_F(GfxTest, ExactPixelsOfAShallowAndASteepLine) {
  line(10, 10, 12, 16);
  EXPECT_EQ(picture(10, 10, 3, 7), (std::vector<std::string>{"##.....", "..###..", ".....##"}));
  std::memset(gfx_frame_image(), 0, 16384);
  line(22, 12, 20, 11);
  EXPECT_EQ(picture(20, 11, 3, 2), (std::vector<std::string>{"#.", "#.", ".#"}));
}

// A line crossing the window keeps its pixels inside and is cut on the edge rows and
// columns; the part inside is the line of the clipped end points.
TEST_F(GfxTest, LinesCrossingTheWindowAreCutAtItsEdges) {
  const ClipWindow window{1, 1, 198, 399};
  const struct {
    int r1, c1, r2, c2;
    Pixel first, last;  // where the cut line must start and end
  } cases[] = {
      {100, -50, 100, 500, {100, 1}, {100, 399}},
      {-100, 200, 300, 200, {1, 200}, {198, 200}},
      {-99, 0, 101, 200, {1, 100}, {101, 200}},
      {100, 300, 100, 1000, {100, 300}, {100, 399}},
      {0, 0, 199, 400, {1, 2}, {198, 397}},
  };
  for (const auto& c : cases) {
    std::memset(gfx_frame_image(), 0, 16384);
    gfx_set_clip(window);
    line(c.r1, c.c1, c.r2, c.c2);
    const PixelSet pixels = lit_pixels();
    ASSERT_FALSE(pixels.empty());
    EXPECT_TRUE(pixels.count(c.first)) << c.first.first << "," << c.first.second;
    EXPECT_TRUE(pixels.count(c.last)) << c.last.first << "," << c.last.second;
    for (const Pixel& p : pixels) {
      EXPECT_GE(p.first, window.clip_top);
      EXPECT_LE(p.first, window.clip_bottom);
      EXPECT_GE(p.second, window.clip_left);
      EXPECT_LE(p.second, window.clip_right);
    }
  }
}

}  // namespace
