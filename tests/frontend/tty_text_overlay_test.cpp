// The terminal's overlay of text drawn into the frame: shown while its glyphs are lit,
// gone when erased or drawn over, teletype characters joined into runs.
#include <gtest/gtest.h>

#include <cstring>

#include "frontend/tty/tty_text_overlay.h"
#include "map/gfx/gfx.h"
#include "platform/profile.h"
#include "platform/text_trace.h"
#include "platform/video.h"

namespace {

tty::TextOverlay* noting = nullptr;
void note(const pal::TextTrace& trace) { noting->note(trace); }

class Overlay : public ::testing::Test {
 protected:
  void SetUp() override {
    set_machine(machine_profile_100);
    pal::video_set_mode(6);
    std::memset(gfx_frame_image(), 0, 16384);
    gfx_set_clip(gfx_full_screen());
    noting = &overlay_;
    pal::set_text_trace_listener(note);
  }
  void TearDown() override { pal::set_text_trace_listener(nullptr); }
  std::vector<std::string> shown() {
    gfx_present();
    std::vector<std::string> texts;
    for (const tty::OverlayText& text :
         overlay_.visible(machine().graphics_font, [](int x, int y) { return pal::video_pixel(x, y); }))
      texts.push_back(std::to_string(text.glyph_top) + "," + std::to_string(text.glyph_left) + " " + text.text);
    return texts;
  }
  tty::TextOverlay overlay_;
};

TEST_F(Overlay, TextIsShownWhileItsGlyphsAreLit) {
  gfx_draw_text("GS 120", 6, 190, 450, GFX_OPAQUE);
  gfx_draw_text_wide("NAV", 3, 20, 30, GFX_DRAW);
  gfx_line(0, 440, 199, 470, GFX_DRAW);  // lines across text keep it readable
  EXPECT_EQ(shown(), (std::vector<std::string>{"186,446 GS 120", "16,22 NAV"}));
  gfx_clear_rect(16, 22, 23, 40);  // the frame redrawn without it
  EXPECT_EQ(shown(), std::vector<std::string>{"186,446 GS 120"});
}

TEST_F(Overlay, NewTextReplacesWhatItCoversAndErasingRemovesIt) {
  gfx_draw_text("120", 3, 100, 100, GFX_OPAQUE);
  gfx_draw_text("125", 3, 100, 100, GFX_OPAQUE);
  EXPECT_EQ(shown(), std::vector<std::string>{"96,96 125"});
  gfx_draw_text("125", 3, 100, 100, GFX_ERASE);
  EXPECT_TRUE(shown().empty());
}

TEST_F(Overlay, TeletypeCharactersMakeOneRun) {
  pal::video_set_cursor(3, 10);
  for (const char* c = "WAIT"; *c; ++c) pal::video_teletype(static_cast<std::uint8_t>(*c));
  EXPECT_EQ(overlay_.visible(GraphicsFont::bios_8x8, [](int x, int y) { return pal::video_pixel(x, y); }).size(), 1u);
  EXPECT_EQ(overlay_.visible(GraphicsFont::bios_8x8, [](int x, int y) { return pal::video_pixel(x, y); })[0].text,
            "WAIT");
}

}  // namespace

namespace {

TEST_F(Overlay, TextDrawnOverTheFrameKeepsWhatItCrosses) {
  gfx_draw_text("NO CDI INFO", 11, 38, 426, GFX_DRAW);
  gfx_draw_text("o", 1, 44, 474, GFX_DRAW);  // a degree mark reaching into the caption's rows
  EXPECT_EQ(shown(), (std::vector<std::string>{"34,422 NO CDI INFO", "40,470 o"}));
  // Text in a lit block cannot be seen.
  for (std::int16_t row = 100; row < 110; ++row) gfx_line(row, 96, row, 140, GFX_DRAW);
  gfx_draw_text("KBOS", 4, 104, 100, GFX_DRAW);
  EXPECT_EQ(shown().size(), 2u);
}

TEST_F(Overlay, LinesOfTheSmallFontDoNotReplaceOneAnother) {
  set_machine(machine_profile_95);
  pal::video_set_mode(machine().graphics_mode);
  std::memset(gfx_frame_image(), 0, 16384);
  gfx_set_clip(gfx_full_screen());
  gfx_draw_text("12:00", 5, 86, 192, GFX_OPAQUE);
  gfx_draw_text("==:==", 5, 92, 192, GFX_OPAQUE);  // the next line, six rows down
  EXPECT_EQ(shown(), (std::vector<std::string>{"87,193 12:00", "93,193 ==:=="}));
}

}  // namespace
