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
         overlay_.visible(GraphicsFont::bios_8x8, [](int x, int y) { return pal::video_pixel(x, y); }))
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
