// The popup text window in the map's top right corner: the command menu and the list of
// waypoints to choose from.
#include <algorithm>
#include <cstring>

#include "map/panel_text.h"
#include "map/panel_windows.h"

namespace {

// The command menu of DEMO mode with the rows of our own commands, with room to spare.
constexpr int POPUP_MAX_LINES = 14;
// 20 characters for the command menu, the SELECT WP list and the airspace alerts; the
// nearest airports' lines are longer.
constexpr int POPUP_LINE_CHARS = 30;

char popup_lines[POPUP_MAX_LINES][POPUP_LINE_CHARS + 1];
int popup_count = 0;

struct PopupBox {
  std::int16_t top, left, bottom;
  std::int16_t text_col;
};

PopupBox popup_box() {
  const PanelLayout& p = panel_layout();
  int longest = 0;
  for (int i = 0; i < popup_count; ++i)
    longest = std::max(longest, static_cast<int>(std::strlen(popup_lines[i])));
  PopupBox box{};
  box.top = p.popup_top;
  box.left = static_cast<std::int16_t>(p.popup_right - p.popup_margin - p.small_advance * longest);
  box.text_col = static_cast<std::int16_t>(box.left + p.popup_text_inset);
  box.bottom = static_cast<std::int16_t>(p.popup_first_row + p.line_pitch * (popup_count - 1) +
                                         p.popup_bottom_pad);
  return box;
}

void draw_popup() {
  if (popup_count <= 0) return;
  const PanelLayout& p = panel_layout();
  const PopupBox box = popup_box();
  gfx_clear_rect(box.top, box.left, box.bottom, p.popup_right);
  if (box.top > gfx_map_window().clip_top)
    gfx_line(box.top, box.left, box.top, p.popup_right, GFX_DRAW);
  gfx_line(box.top, box.left, box.bottom, box.left, GFX_DRAW);
  gfx_line(box.bottom, box.left, box.bottom, p.popup_right, GFX_DRAW);
  for (int i = 0; i < popup_count; ++i)
    gfx_draw_text(popup_lines[i], POPUP_LINE_CHARS,
                  static_cast<std::int16_t>(p.popup_first_row + p.line_pitch * i), box.text_col,
                  GFX_DRAW);
}

}  // namespace

void draw_popup_window(int line, const char* text) {
  if (line >= 1) {
    // Lines past the window's room are dropped.
    if (line > POPUP_MAX_LINES) return;
    std::strncpy(popup_lines[line - 1], text, POPUP_LINE_CHARS);
    popup_lines[line - 1][POPUP_LINE_CHARS] = '\0';
    popup_count = line;
  } else if (line == 0) {
    draw_popup();
  } else if (line == -1) {
    popup_count = 0;
  } else if (line == -2 && popup_count > 0) {
    const PopupBox box = popup_box();
    gfx_present_rect(box.top, box.left, static_cast<std::int16_t>(box.bottom + panel_layout().line_pitch),
                     panel_layout().popup_right);
  }
}

int popup_line_count() { return popup_count; }
const char* popup_line(int line) {
  return line >= 1 && line <= popup_count ? popup_lines[line - 1] : "";
}
