// Arguments anywhere in 16-bit range, windows inverted or off the screen, huge radii and
// odd bearings: nothing is written outside the image and nothing hangs (the sanitizers
// watch for overflow and stray writes).
#include <cmath>
#include <limits>
#include <random>

#include "gfx_fixture.h"

namespace {

std::int16_t any(std::mt19937& random) {
  switch (random() % 4) {
    case 0: return static_cast<std::int16_t>(random());
    case 1: return static_cast<std::int16_t>(static_cast<int>(random() % 700) - 30);
    case 2: return static_cast<std::int16_t>(random() % 2 ? 32767 : -32768);
    default: return static_cast<std::int16_t>(static_cast<int>(random() % 40) - 20);
  }
}

TEST_F(GfxTest, AnyArgumentsStayInsideTheImage) {
  std::mt19937 random(95);
  Bitmap wide{16, 16, {}};
  for (auto& row : wide.rows) row = 0xFFFF;
  const double bearings[] = {0.0, 360.0, -720.5, 1e300, std::nan(""), std::numeric_limits<double>::infinity(), 45.0};
  for (const MachineProfile* profile : {&machine_profile_100, &machine_profile_95}) {
    use_machine(*profile);
    for (int i = 0; i < 3000; ++i) {
      gfx_set_clip({any(random), any(random), any(random), any(random)});
      gfx_aspect_ratio = i % 7 == 0 ? 1e9 : (i % 11 == 0 ? std::nan("") : 0.83);
      gfx_context = static_cast<std::int16_t>(i % 3 == 0 ? 1 : 0);
      gfx_save_clip();
      gfx_draw_bitmap(wide, any(random), any(random), static_cast<std::int16_t>(random() % 4));
      gfx_draw_text("ABC\xff", any(random), any(random), any(random), any(random));
      gfx_draw_text_wide("W\x80", 5, any(random), any(random), 2);
      gfx_line(any(random), any(random), any(random), any(random), 1);
      if (i % 10 == 0)
        gfx_arc(any(random), any(random), any(random), bearings[random() % 7], bearings[random() % 7],
                bearings[random() % 7]);
      gfx_clear_rect(any(random), any(random), any(random), any(random));
      gfx_present_rect(any(random), any(random), any(random), any(random));
      gfx_restore_clip();
    }
    // Bytes beyond the smaller image were never touched.
    for (int b = profile->video_bytes; b < 16384; ++b) ASSERT_EQ(gfx_frame_image()[b], 0) << b;
  }
}

TEST_F(GfxTest, AWideBitmapAtTheRightEdgeIsCutThere) {
  Bitmap wide{1, 16, {0xFFFF}};
  gfx_draw_bitmap(wide, 0, 639, GFX_DRAW);  // columns 631 to 646
  PixelSet expected;
  for (int c = 631; c <= 639; ++c) expected.insert({0, c});
  EXPECT_EQ(lit_pixels(), expected);
  EXPECT_EQ(gfx_frame_image()[80], 0);  // the next row's first byte
}

TEST_F(GfxTest, AHugeArcCrossingTheScreenIsDrawnAndEnds) {
  gfx_aspect_ratio = 1.0;
  gfx_arc(100, -32000, 32300, 0.0, 0.0, 0.0);
  EXPECT_FALSE(lit_pixels().empty());
}

}  // namespace
