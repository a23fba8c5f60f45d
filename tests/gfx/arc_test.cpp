// Elliptical arcs: whole ellipses, the dot for small radii, arcs in and across quadrants,
// reversed arcs, bearings relative to the top of the screen, clipping.
#include <cmath>

#include "gfx_fixture.h"

namespace {

constexpr int ROW = 100;
constexpr int COL = 300;

void arc(int radius, double start, double end, double up = 0.0) {
  gfx_arc(ROW, COL, static_cast<std::int16_t>(radius), start, end, up);
}

// The bearing of a pixel from the centre, clockwise from the top of the screen, with the
// vertical axis stretched back by the aspect ratio.
double bearing_of(const Pixel& p, double aspect) {
  const double up = (ROW - p.first) / aspect;
  const double right = p.second - COL;
  double degrees = std::atan2(right, up) * 180.0 / M_PI;
  return degrees < 0 ? degrees + 360.0 : degrees;
}

TEST_F(GfxTest, EqualBearingsDrawTheWholeEllipse) {
  gfx_aspect_ratio = 0.5;
  arc(40, 123.0, 123.0, 17.0);
  const PixelSet pixels = lit_pixels();
  EXPECT_TRUE(pixels.count({ROW - 20, COL}));
  EXPECT_TRUE(pixels.count({ROW + 20, COL}));
  EXPECT_TRUE(pixels.count({ROW, COL - 40}));
  EXPECT_TRUE(pixels.count({ROW, COL + 40}));
  for (const Pixel& p : pixels) {
    EXPECT_TRUE(pixels.count({2 * ROW - p.first, p.second}));  // symmetric both ways
    EXPECT_TRUE(pixels.count({p.first, 2 * COL - p.second}));
    const double x = (p.second - COL) / 40.0;
    const double y = (p.first - ROW) / 20.0;
    EXPECT_NEAR(x * x + y * y, 1.0, 0.12) << p.first << "," << p.second;
  }
}

TEST_F(GfxTest, SmallRadiiDrawTheDot) {
  for (int radius : {0, 1, -5}) {
    std::memset(gfx_frame_image(), 0, 16384);
    arc(radius, 0.0, 90.0);
    EXPECT_EQ(picture(ROW - 2, COL - 2, 5, 5),
              (std::vector<std::string>{".....", ".###.", ".###.", ".###.", "....."}));
    EXPECT_EQ(lit_pixels().size(), 9u);
  }
  std::memset(gfx_frame_image(), 0, 16384);
  gfx_aspect_ratio = 0.3;  // a vertical radius of 1
  arc(5, 0.0, 0.0);
  EXPECT_EQ(lit_pixels().size(), 9u);
}

// Every pixel of an arc lies on the clockwise path from start to end, and the path's
// middle is drawn.
TEST_F(GfxTest, ArcsRunClockwiseFromStartToEnd) {
  const struct {
    double start, end, up;
  } cases[] = {
      {0, 90, 0},    {10, 80, 0},   {45, 225, 0},  {300, 60, 0}, {200, 190, 0},
      {80, 10, 0},   {100, 350, 0}, {135, 45, 90}, {-30, 30, 0}, {170, 190, 360},
  };
  for (const auto& c : cases) {
    std::memset(gfx_frame_image(), 0, 16384);
    arc(60, c.start, c.end, c.up);
    const double start = std::fmod(std::fmod(c.start - c.up, 360.0) + 360.0, 360.0);
    double span = std::fmod(std::fmod(c.end - c.start, 360.0) + 360.0, 360.0);
    const PixelSet pixels = lit_pixels();
    ASSERT_FALSE(pixels.empty());
    for (const Pixel& p : pixels) {
      const double along = std::fmod(bearing_of(p, 1.0) - start + 720.0, 360.0);
      EXPECT_TRUE(along <= span + 1.5 || along >= 358.5)
          << c.start << ".." << c.end << " up " << c.up << ": pixel at " << along << " past the start";
    }
    const double middle = (start + span / 2) * M_PI / 180.0;
    const Pixel mid{ROW - static_cast<int>(std::lround(60 * std::cos(middle))),
                    COL + static_cast<int>(std::lround(60 * std::sin(middle)))};
    bool near_middle = false;
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc) near_middle |= pixels.count({mid.first + dr, mid.second + dc}) > 0;
    EXPECT_TRUE(near_middle) << c.start << ".." << c.end;
  }
}

// Up to the pixels beside the two end points, which the truncated end points can leave to
// neither arc.
TEST_F(GfxTest, AnArcAndItsReverseMakeTheWholeEllipse) {
  arc(50, 30.0, 250.0);
  arc(50, 250.0, 30.0);
  const PixelSet both = lit_pixels();
  std::memset(gfx_frame_image(), 0, 16384);
  arc(50, 0.0, 0.0);
  const PixelSet whole = lit_pixels();
  const Pixel ends[] = {{100 - 43, 300 + 25}, {100 + 17, 300 - 46}};  // at 30 and 250 degrees
  for (const Pixel& p : whole) {
    bool beside_an_end = false;
    for (const Pixel& end : ends)
      beside_an_end |= std::abs(p.first - end.first) <= 2 && std::abs(p.second - end.second) <= 2;
    EXPECT_TRUE(both.count(p) || beside_an_end) << "missing " << p.first << "," << p.second;
  }
  for (const Pixel& p : both) EXPECT_TRUE(whole.count(p)) << "extra " << p.first << "," << p.second;
}

TEST_F(GfxTest, ArcsAreClippedToTheWindow) {
  gfx_set_clip({75, 250, 125, 320});
  arc(30, 0.0, 0.0);
  const PixelSet pixels = lit_pixels();
  EXPECT_FALSE(pixels.empty());
  for (const Pixel& p : pixels) {
    EXPECT_GE(p.first, 75);
    EXPECT_LE(p.first, 125);
    EXPECT_GE(p.second, 250);
    EXPECT_LE(p.second, 320);
  }
}

}  // namespace
