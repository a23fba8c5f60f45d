#include "map/gfx/test_card.h"

#include <cctype>
#include <string>

#include "map/gfx/gfx.h"
#include "platform/fonts.h"
#include "platform/keyboard.h"
#include "platform/profile.h"
#include "platform/video.h"

namespace {

using i16 = std::int16_t;

i16 n(int value) { return static_cast<i16>(value); }

const Bitmap* const EVERY_SYMBOL[] = {
    &SYM_DOT,          &SYM_CROSS,      &SYM_HEXAGON,     &SYM_FRAMED_HEXAGON, &SYM_TWIN,
    &SYM_DIAMOND,      &SYM_FRAMED_CHEQUER, &SYM_DIAMOND_RING, &SYM_CIRCLE,     &SYM_TEE,
    &SYM_TRIANGLE_UP,  &SYM_AIRPLANE,   &SYM_TRIANGLE_DOWN,
};

// Where the card's parts go on a screen of this size.
struct CardLayout {
  int width, height;
  int line_height;  // pixels from one text line to the next
  int symbols_row;
  int band_top, band_bottom;  // lines, arcs and bitmap modes
  int wide_row, codes_row;    // the wide text, then two lines of every code
};

CardLayout card_layout() {
  const int width = machine().gfx_width;
  const int height = machine().gfx_height;
  const int line_height = pal::font_metrics(machine().graphics_font).glyph_size + 2;
  CardLayout layout{width, height, line_height, 0, 0, 0, 0, 0};
  layout.symbols_row = 2 * line_height + 6;
  layout.band_top = layout.symbols_row + 10;
  layout.codes_row = height - 2 * line_height;
  layout.wide_row = layout.codes_row - line_height;
  layout.band_bottom = layout.wide_row - line_height / 2 - 2;
  return layout;
}

// Text whose first glyph's top-left pixel is at (top, left), whatever the font.
void text_at(const std::string& text, int top, int left, i16 mode, bool wide = false) {
  const pal::FontMetrics& metrics = pal::font_metrics(machine().graphics_font);
  const int scale = wide && metrics.doubles ? 2 : 1;
  const i16 row = n(top - metrics.top_from_point);
  const i16 col = n(left - scale * metrics.left_from_point);
  if (wide)
    gfx_draw_text_wide(text.c_str(), n(static_cast<int>(text.size())), row, col, mode);
  else
    gfx_draw_text(text.c_str(), n(static_cast<int>(text.size())), row, col, mode);
}

void rectangle(int top, int left, int bottom, int right) {
  gfx_line(n(top), n(left), n(top), n(right), GFX_DRAW);
  gfx_line(n(bottom), n(left), n(bottom), n(right), GFX_DRAW);
  gfx_line(n(top), n(left), n(bottom), n(left), GFX_DRAW);
  gfx_line(n(top), n(right), n(bottom), n(right), GFX_DRAW);
}

void draw_symbols(const CardLayout& layout) {
  const int count = static_cast<int>(std::size(EVERY_SYMBOL));
  for (int i = 0; i < count; ++i)
    gfx_draw_bitmap(*EVERY_SYMBOL[i], n(layout.symbols_row), n(layout.width * (2 * i + 1) / (2 * count)), GFX_DRAW);
}

// A star of lines from the middle of a clip window to far outside it, in sixteen
// directions through every octant, cut at the window drawn one pixel outside it.
void draw_line_star(const CardLayout& layout) {
  const ClipWindow window{n(layout.band_top + 3), n(layout.width / 40), n(layout.band_bottom - 3),
                          n(layout.width * 3 / 10)};
  rectangle(window.clip_top - 1, window.clip_left - 1, window.clip_bottom + 1, window.clip_right + 1);
  const int centre_row = (window.clip_top + window.clip_bottom) / 2;
  const int centre_col = (window.clip_left + window.clip_right) / 2;
  const int reach = layout.width;  // well beyond every edge
  static constexpr int DIRECTIONS[16][2] = {{-4, 0}, {-4, 2}, {-4, 4}, {-2, 4}, {0, 4},  {2, 4},
                                            {4, 4},  {4, 2},  {4, 0},  {4, -2}, {4, -4}, {2, -4},
                                            {0, -4}, {-2, -4}, {-4, -4}, {-4, -2}};
  gfx_set_clip(window);
  for (const auto& direction : DIRECTIONS)
    gfx_line(n(centre_row), n(centre_col), n(centre_row + direction[0] * reach / 4),
             n(centre_col + direction[1] * reach / 4), GFX_DRAW);
  gfx_set_clip(gfx_full_screen());
}

// A whole ellipse, a quarter, three quarters through the top, and the dot of a radius 1.
void draw_arcs(const CardLayout& layout) {
  gfx_aspect_ratio = machine().default_aspect_ratio;
  const int centre_row = (layout.band_top + layout.band_bottom) / 2;
  const int centre_col = layout.width * 9 / 20;
  const int room = (layout.band_bottom - layout.band_top) / 2 - 2;
  int radius = layout.width / 10;
  if (radius * gfx_aspect_ratio > room) radius = static_cast<int>(room / gfx_aspect_ratio);
  gfx_arc(n(centre_row), n(centre_col), n(radius), 0.0, 0.0, 0.0);
  gfx_arc(n(centre_row), n(centre_col), n(radius * 3 / 4), 0.0, 90.0, 0.0);
  gfx_arc(n(centre_row), n(centre_col), n(radius / 2), 180.0, 90.0, 0.0);
  gfx_arc(n(centre_row), n(centre_col), 1, 0.0, 0.0, 0.0);
}

// The airplane drawn over an empty patch (mode 1), erased from a lit one (mode 0) and
// drawn opaque over a hatched one (mode 2), each patch labelled with its mode.
void draw_bitmap_modes(const CardLayout& layout) {
  const int left = layout.width * 62 / 100;
  const int patch_width = (layout.width - left - 4) / 3;
  const int top = (layout.band_top + layout.band_bottom) / 2 - 8;
  const int bottom = top + 16;
  const i16 modes[3] = {GFX_DRAW, GFX_ERASE, GFX_OPAQUE};
  for (int i = 0; i < 3; ++i) {
    const int patch_left = left + i * patch_width;
    const int patch_right = patch_left + patch_width - 3;
    rectangle(top, patch_left, bottom, patch_right);
    for (int r = top + 1; r < bottom; ++r)
      for (int c = patch_left + 1; c < patch_right; ++c)
        if (modes[i] == GFX_ERASE || (modes[i] == GFX_OPAQUE && (r + c) % 3 == 0))
          gfx_line(n(r), n(c), n(r), n(c), GFX_DRAW);
    gfx_draw_bitmap(SYM_AIRPLANE, n((top + bottom) / 2), n((patch_left + patch_right) / 2), modes[i]);
    text_at(std::to_string(modes[i]), top - layout.line_height, (patch_left + patch_right) / 2 - 3, GFX_DRAW);
  }
}

// Every code of the font on two lines; the first line's codes 0 to 31 are symbols.
void draw_codes(const CardLayout& layout) {
  const bool small_font = machine().graphics_font == GraphicsFont::builtin_6x6;
  const int first = small_font ? ' ' : 0;
  const int last = small_font ? '[' : 127;
  const int per_line = (last - first + 2) / 2;
  for (int line = 0; line < 2; ++line) {
    std::string codes;
    for (int code = first + line * per_line; code <= last && code < first + (line + 1) * per_line; ++code)
      codes += code == 0 ? ' ' : static_cast<char>(code);
    text_at(codes, layout.codes_row + line * layout.line_height, 2, GFX_DRAW);
  }
}

}  // namespace

void draw_test_card() {
  const CardLayout layout = card_layout();
  gfx_set_clip(gfx_full_screen());
  gfx_clear_rect(0, 0, n(layout.height - 1), n(layout.width - 1));
  rectangle(0, 0, layout.height - 1, layout.width - 1);
  std::string title = std::string("TEST CARD ") + machine().program;
  for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  text_at(title, 2, 3, GFX_DRAW);
  text_at("WIDE TEXT", layout.wide_row, 2, GFX_DRAW, true);
  draw_symbols(layout);
  draw_line_star(layout);
  draw_arcs(layout);
  draw_bitmap_modes(layout);
  draw_codes(layout);
}

void show_test_card() {
  pal::video_set_mode(machine().graphics_mode);
  draw_test_card();
  gfx_present();
  pal::con_getch();
}
