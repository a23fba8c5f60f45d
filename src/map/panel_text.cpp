#include "map/panel_text.h"

void panel_value(const char* text, int width, PanelPoint at, std::int16_t mode) {
  const auto max_chars = static_cast<std::int16_t>(width);
  if (panel_layout().wide_text)
    gfx_draw_text_wide(text, max_chars, at.row, at.col, mode);
  else
    gfx_draw_text(text, max_chars, at.row, at.col, mode);
}

void panel_value_char(char ch, PanelPoint at, std::int16_t mode) {
  if (panel_layout().wide_text)
    gfx_draw_char_wide(ch, at.row, at.col, mode);
  else
    gfx_draw_char(ch, at.row, at.col, mode);
}

void panel_small(const char* text, PanelPoint at) {
  gfx_draw_text(text, 40, at.row, at.col, GFX_DRAW);
}

void panel_small_char(char ch, PanelPoint at) { gfx_draw_char(ch, at.row, at.col, GFX_DRAW); }

void panel_clear(const PanelRect& rect) {
  gfx_clear_rect(rect.top, rect.left, rect.bottom, rect.right);
}

void panel_separator(std::int16_t row) {
  const PanelLayout& p = panel_layout();
  gfx_line(row, p.panel_border, row, p.screen_right, GFX_DRAW);
}

FullScreenClip::FullScreenClip() {
  gfx_save_clip();
  gfx_set_clip(gfx_full_screen());
}

FullScreenClip::~FullScreenClip() { gfx_restore_clip(); }
