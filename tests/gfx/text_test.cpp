// Text in graphics: glyph placement, cutting at max_chars or the terminator, codes without
// glyphs, double width, the 95LX's own font, and the trace of every text drawn.
#include <cstring>
#include <string>
#include <vector>

#include "gfx_fixture.h"
#include "platform/fonts.h"
#include "platform/text_trace.h"

namespace {

std::vector<std::string> traced;

void record(const pal::TextTrace& trace) {
  traced.push_back(std::to_string(trace.row) + " " + std::to_string(trace.col) + " " +
                   std::to_string(trace.mode) + " " +
                   std::string(reinterpret_cast<const char*>(trace.text), static_cast<std::size_t>(trace.length)) +
                   " @" + std::to_string(trace.glyph_top) + "," + std::to_string(trace.glyph_left) + "+" +
                   std::to_string(trace.advance));
}

class TextTest : public GfxTest {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    traced.clear();
    pal::set_text_trace_listener(record);
  }
  void TearDown() override {
    pal::set_text_trace_listener(nullptr);
    GfxTest::TearDown();
  }
  // The glyph of code as it must appear with its top-left pixel at (top, left).
  static std::vector<std::string> glyph_picture(std::uint8_t code, bool wide) {
    std::vector<std::string> lines;
    const std::uint8_t* rows = pal::font_8x8_glyph(code);
    for (int r = 0; r < 8; ++r) {
      std::string line;
      for (int c = 0; c < 8; ++c) line += std::string(wide ? 2 : 1, (rows[r] >> (7 - c)) & 1 ? '#' : '.');
      lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(TextTest, CharactersAreGlyphsCentredOnThePoint) {
  gfx_draw_char('A', 20, 40, GFX_DRAW);
  EXPECT_EQ(picture(16, 36, 8, 8), glyph_picture('A', false));
  gfx_draw_char_wide('W', 60, 80, GFX_DRAW);
  EXPECT_EQ(picture(56, 72, 8, 16), glyph_picture('W', true));
  EXPECT_EQ(traced, (std::vector<std::string>{"20 40 1 A @16,36+8", "60 80 1 W @56,72+16"}));
}

// Text wholly outside the clip window sets no pixel and is still traced; text that
// reaches in is cut at the edge.
TEST_F(TextTest, TextOutsideTheClipWindowIsTracedButSetsNoPixel) {
  gfx_set_clip({10, 10, 50, 50});
  gfx_draw_text("FAR", 3, 100, 100, GFX_DRAW);  // below and right
  gfx_draw_text("UP", 2, 2, 20, GFX_DRAW);      // its cells end at row 5, above row 10
  EXPECT_TRUE(lit_pixels().empty());
  gfx_draw_text("EDGE", 4, 30, 48, GFX_DRAW);  // "E" reaches in at columns 44 to 50
  EXPECT_FALSE(lit_pixels().empty());
  for (const auto& [row, col] : lit_pixels()) EXPECT_TRUE(row >= 10 && row <= 50 && col >= 10 && col <= 50);
  EXPECT_EQ(traced.size(), 3u);
}

TEST_F(TextTest, TextStopsAtMaxCharsOrTheTerminator) {
  const struct {
    const char* text;
    int max_chars;
    int cells;
  } cases[] = {{"ABCDEF", 3, 3}, {"AB", 10, 2}, {"", 5, 0}, {"ABC", 0, 0}, {"ABC", -4, 0}};
  for (const auto& c : cases) {
    std::memset(gfx_frame_image(), 0, 16384);
    traced.clear();
    gfx_draw_text(c.text, static_cast<std::int16_t>(c.max_chars), 10, 4, GFX_DRAW);
    for (int i = 0; i < 8; ++i) {
      const bool expect_glyph = i < c.cells;
      EXPECT_EQ(picture(6, i * 8, 8, 8), expect_glyph ? glyph_picture(static_cast<std::uint8_t>(c.text[i]), false)
                                                      : std::vector<std::string>(8, "........"))
          << c.text << " max " << c.max_chars << " cell " << i;
    }
    EXPECT_EQ(traced.size(), c.cells ? 1u : 0u);
  }
  traced.clear();
  gfx_draw_text_wide("NAV", 2, 10, 8, GFX_DRAW);
  EXPECT_EQ(picture(6, 16, 8, 16), glyph_picture('A', true));
  EXPECT_EQ(traced, std::vector<std::string>{"10 8 1 NA @6,0+16"});
}

TEST_F(TextTest, CodesWithoutGlyphsLeaveTheirCellAndAdvance) {
  fill_frame(0xFF);
  const char text[] = {'A', static_cast<char>(0xC4), 'B', '\0'};
  gfx_draw_text(text, 10, 4, 4, GFX_OPAQUE);
  EXPECT_EQ(picture(0, 0, 8, 8), glyph_picture('A', false));
  EXPECT_EQ(picture(0, 8, 8, 8), std::vector<std::string>(8, "########"));
  EXPECT_EQ(picture(0, 16, 8, 8), glyph_picture('B', false));
}

TEST_F(TextTest, OpaqueTextClearsEachCell) {
  fill_frame(0xFF);
  gfx_draw_text("  ", 2, 4, 4, GFX_OPAQUE);
  std::vector<std::string> expected(8, "................#");
  expected.push_back("#################");
  EXPECT_EQ(picture(0, 0, 9, 17), expected);
}

// Text inside the window is written a pixel row at a time across its characters, text
// cut by the window a character at a time as a bitmap: the two must agree to the pixel, in
// every mode, at every bit offset, narrow and wide, over a patterned background.
TEST_F(TextTest, TextInsideTheWindowIsItsGlyphsDrawnAsBitmaps) {
  const char* text = "Kb9/ W";
  std::vector<std::uint8_t> expected(16384);
  for (const bool wide : {false, true})
    for (const std::int16_t mode : {GFX_ERASE, GFX_DRAW, GFX_OPAQUE})
      for (std::int16_t col = 200; col < 208; ++col) {
        for (int i = 0; i < 16384; ++i) gfx_frame_image()[i] = static_cast<std::uint8_t>(i * 37 + (i >> 7));
        const int advance = wide ? 16 : 8;
        for (int i = 0; text[i] != '\0'; ++i) {
          const std::uint8_t* rows = pal::font_8x8_glyph(static_cast<std::uint8_t>(text[i]));
          Bitmap glyph{8, static_cast<std::uint16_t>(advance), {}};
          for (int r = 0; r < 8; ++r)
            for (int c = 0; c < advance; ++c)
              if ((rows[r] >> (7 - c * 8 / advance)) & 1) glyph.rows[r] |= static_cast<std::uint16_t>(0x8000u >> c);
          // The cell's top-left pixel is 4 up and half a cell left of the character's point.
          gfx_draw_bitmap(glyph, 100, static_cast<std::int16_t>(col + i * advance), mode);
        }
        std::memcpy(expected.data(), gfx_frame_image(), expected.size());
        for (int i = 0; i < 16384; ++i) gfx_frame_image()[i] = static_cast<std::uint8_t>(i * 37 + (i >> 7));
        if (wide)
          gfx_draw_text_wide(text, 10, 100, col, mode);
        else
          gfx_draw_text(text, 10, 100, col, mode);
        EXPECT_EQ(std::memcmp(expected.data(), gfx_frame_image(), expected.size()), 0)
            << "wide " << wide << " mode " << mode << " col " << col;
      }
}

TEST_F(TextTest, ThePalmtop95DrawsItsSmallFontBelowRightOfThePoint) {
  use_machine(machine_profile_95);
  gfx_draw_text_wide("HI[a", 4, 10, 20, GFX_DRAW);  // no double width on this machine
  for (int i = 0; i < 3; ++i) {
    const std::uint8_t* rows = pal::font_6x6_glyph(static_cast<std::uint8_t>("HI["[i]));
    ASSERT_NE(rows, nullptr);
    std::vector<std::string> expected;
    for (int r = 0; r < 6; ++r) {
      std::string line;
      for (int c = 0; c < 6; ++c) line += (rows[r] >> (7 - c)) & 1 ? '#' : '.';
      expected.push_back(line);
    }
    EXPECT_EQ(picture(11, 21 + 6 * i, 6, 6), expected) << i;
  }
  EXPECT_EQ(picture(11, 39, 6, 6), std::vector<std::string>(6, "......"));  // "a" has no glyph
  EXPECT_EQ(pal::font_6x6_glyph('\\'), nullptr);
  EXPECT_EQ(traced, std::vector<std::string>{"10 20 1 HI[a @11,21+6"});
}

TEST(Fonts, EveryCodeOfTheFontsHasAGlyphAndPrintingCodesShowPixels) {
  for (int code = 0; code < 256; ++code) {
    const std::uint8_t* rows = pal::font_8x8_glyph(static_cast<std::uint8_t>(code));
    EXPECT_EQ(rows != nullptr, code < 128) << code;
    const std::uint8_t* small = pal::font_6x6_glyph(static_cast<std::uint8_t>(code));
    EXPECT_EQ(small != nullptr, code >= ' ' && code <= '[') << code;
    if (code > ' ' && code < 127) {
      int lit_bits = 0;
      for (int r = 0; r < 8; ++r) lit_bits += __builtin_popcount(rows[r]);
      EXPECT_GT(lit_bits, 0) << code;
    }
    if (small && code > ' ') {
      int lit_bits = 0;
      for (int r = 0; r < 6; ++r) {
        lit_bits += __builtin_popcount(small[r]);
        EXPECT_EQ(small[r] & 0x03, 0) << code;  // six columns only
      }
      EXPECT_GT(lit_bits, 0) << code;
    }
  }
}

}  // namespace
