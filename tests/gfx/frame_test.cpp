// The frame image's layouts, presenting it into video memory, clearing, the clip windows.
#include "gfx_fixture.h"

namespace {

struct LayoutCase {
  const MachineProfile* profile;
  int row, col;
  std::size_t byte;
  int bit;
};

TEST_F(GfxTest, PixelsLandAtTheLayoutsBytesAndBits) {
  const Bitmap one_pixel{1, 1, {0x8000}};
  const LayoutCase cases[] = {
      {&machine_profile_100, 0, 0, 0, 7},         {&machine_profile_100, 1, 0, 8192, 7},
      {&machine_profile_100, 2, 9, 81, 6},        {&machine_profile_100, 199, 639, 8192 + 99 * 80 + 79, 0},
      {&machine_profile_pc, 198, 7, 99 * 80, 0},  {&machine_profile_95, 0, 0, 0, 7},
      {&machine_profile_95, 1, 0, 30, 7},         {&machine_profile_95, 127, 239, 3839, 0},
  };
  for (const LayoutCase& c : cases) {
    use_machine(*c.profile);
    gfx_draw_bitmap(one_pixel, static_cast<std::int16_t>(c.row), static_cast<std::int16_t>(c.col), GFX_DRAW);
    for (std::size_t i = 0; i < 16384; ++i)
      EXPECT_EQ(gfx_frame_image()[i], i == c.byte ? 1 << c.bit : 0)
          << c.profile->program << " pixel " << c.row << "," << c.col << " byte " << i;
  }
}

TEST_F(GfxTest, WindowsFollowTheMachine) {
  const struct {
    const MachineProfile* profile;
    ClipWindow full, map;
  } cases[] = {
      {&machine_profile_100, {0, 0, 199, 639}, {1, 1, 198, 399}},
      {&machine_profile_pc, {0, 0, 199, 639}, {1, 1, 198, 399}},
      {&machine_profile_95, {0, 0, 127, 239}, {1, 1, 126, 154}},
  };
  for (const auto& c : cases) {
    set_machine(*c.profile);
    const ClipWindow full = gfx_full_screen();
    const ClipWindow map = gfx_map_window();
    EXPECT_EQ(std::vector<int>({full.clip_top, full.clip_left, full.clip_bottom, full.clip_right}),
              std::vector<int>({c.full.clip_top, c.full.clip_left, c.full.clip_bottom, c.full.clip_right}));
    EXPECT_EQ(std::vector<int>({map.clip_top, map.clip_left, map.clip_bottom, map.clip_right}),
              std::vector<int>({c.map.clip_top, c.map.clip_left, c.map.clip_bottom, c.map.clip_right}));
  }
}

TEST_F(GfxTest, PresentCopiesTheWholeImage) {
  for (const MachineProfile* profile : {&machine_profile_100, &machine_profile_95}) {
    use_machine(*profile);
    for (int i = 0; i < profile->video_bytes; ++i) gfx_frame_image()[i] = static_cast<std::uint8_t>(i * 7);
    const std::uint64_t before = pal::video_generation();
    gfx_present();
    ASSERT_EQ(pal::video_memory_size(), profile->video_bytes);
    EXPECT_EQ(std::memcmp(pal::video_memory(), gfx_frame_image(), static_cast<std::size_t>(profile->video_bytes)), 0);
    EXPECT_NE(pal::video_generation(), before);
  }
}

// Rectangles whose edges fall inside bytes: the screen's bits outside stay as they were.
TEST_F(GfxTest, PresentRectKeepsTheOutsideBitsOfEdgeBytes) {
  const struct {
    int top, left, bottom, right;
  } rects[] = {{10, 3, 12, 20}, {0, 0, 0, 0}, {5, 9, 5, 14}, {198, 630, 199, 639}, {-5, -5, 2, 700}};
  for (const MachineProfile* profile : {&machine_profile_100, &machine_profile_95}) {
    for (const auto& rect : rects) {
      use_machine(*profile);
      fill_frame(0xFF);
      std::memset(pal::video_memory(), 0, static_cast<std::size_t>(pal::video_memory_size()));
      gfx_present_rect(static_cast<std::int16_t>(rect.top), static_cast<std::int16_t>(rect.left),
                       static_cast<std::int16_t>(rect.bottom), static_cast<std::int16_t>(rect.right));
      for (int r = 0; r < profile->gfx_height; ++r)
        for (int c = 0; c < profile->gfx_width; ++c) {
          const bool inside = r >= rect.top && r <= rect.bottom && c >= rect.left && c <= rect.right;
          ASSERT_EQ(pal::video_pixel(c, r), inside)
              << profile->program << " rect " << rect.top << "," << rect.left << " pixel " << r << "," << c;
        }
    }
  }
}

TEST_F(GfxTest, PresentingCoversTheTeletypeTextItDrawsOver) {
  // "AB" printed at text row 1 (pixels 8 to 15), as a waiting message over the map is.
  pal::video_set_cursor(1, 0);
  pal::video_teletype('A');
  pal::video_teletype('B');
  ASSERT_EQ(pal::video_cell(1, 0).ch, 'A');
  gfx_present_rect(8, 8, 15, 15);  // the second cell only
  EXPECT_EQ(pal::video_cell(1, 0).ch, 'A') << "text beside the rectangle is still shown";
  EXPECT_EQ(pal::video_cell(1, 1).ch, ' ');
  gfx_present();
  EXPECT_EQ(pal::video_cell(1, 0).ch, ' ') << "the whole frame covers every cell";
  pal::video_teletype('C');  // text printed after a whole frame is covered by the next one
  ASSERT_EQ(pal::video_cell(1, 2).ch, 'C');
  gfx_present();
  EXPECT_EQ(pal::video_cell(1, 2).ch, ' ');
}

TEST_F(GfxTest, ClearRectClearsExactlyTheRectangleUnclipped) {
  fill_frame(0xFF);
  gfx_set_clip({50, 50, 60, 60});  // clearing ignores the clip window
  gfx_clear_rect(3, 5, 4, 21);
  gfx_clear_rect(100, 13, 100, 13);
  gfx_clear_rect(-10, 630, 1, 900);  // cut at the screen's edges
  for (int r = 0; r < 200; ++r)
    for (int c = 0; c < 640; ++c) {
      const bool cleared = (r >= 3 && r <= 4 && c >= 5 && c <= 21) || (r == 100 && c == 13) ||
                           (r <= 1 && c >= 630);
      ASSERT_EQ(lit(r, c), !cleared) << r << "," << c;
    }
}

TEST_F(GfxTest, EachDrawingContextHasItsOwnSaveSlot) {
  const ClipWindow main_loop{1, 1, 198, 399};
  const ClipWindow handler{0, 0, 199, 639};
  gfx_set_clip(main_loop);
  gfx_save_clip();
  gfx_context = 1;  // the keyboard handler interrupts and draws into the panel
  gfx_set_clip(handler);
  gfx_save_clip();
  gfx_set_clip({5, 5, 6, 6});
  gfx_restore_clip();
  EXPECT_EQ(clip_window.clip_right, 639);
  gfx_context = 0;
  gfx_set_clip({7, 7, 8, 8});
  gfx_restore_clip();
  EXPECT_EQ(clip_window.clip_top, main_loop.clip_top);
  EXPECT_EQ(clip_window.clip_right, main_loop.clip_right);
  EXPECT_EQ(clip_window.clip_bottom, main_loop.clip_bottom);
}

}  // namespace
