// The command strip at the top of the panel: the prompt, and the echo of what has been
// typed. The keyboard handler draws them, perhaps in the middle of another drawing of the
// main loop, so they draw in the handler's drawing context: its own clip save slot and
// intermediate values. They save the clip window, draw with the full screen, present only
// the strip and give the window back. Outside a graphics mode (the position-verification
// screen hooks the same handler) only the strip's state changes.
#include <cstring>

#include "map/command_strip.h"
#include "map/panel_text.h"
#include "map/panel_windows.h"
#include "platform/video.h"

namespace {

constexpr std::int16_t HANDLER_CONTEXT = 1;

class HandlerContext {
 public:
  HandlerContext() : interrupted_(gfx_context) { gfx_context = HANDLER_CONTEXT; }
  ~HandlerContext() { gfx_context = interrupted_; }
  HandlerContext(const HandlerContext&) = delete;
  HandlerContext& operator=(const HandlerContext&) = delete;

 private:
  std::int16_t interrupted_;
};

void present_strip(std::int16_t left) {
  const PanelRect& s = panel_layout().strip;
  gfx_present_rect(s.top, left, s.bottom, s.right);
}

void draw_prompt(const char* text) {
  const PanelLayout& p = panel_layout();
  const auto length = static_cast<int>(std::strlen(text));
  command_strip.cmd_x = static_cast<std::int16_t>(p.prompt.col + p.value_advance * length);
  command_strip.cmd_ok = 0;
  command_strip.cmd_len = 0;
  if (!pal::video_is_graphics()) return;
  const HandlerContext context;
  const FullScreenClip full_screen;
  panel_clear(p.strip);
  panel_value(text, length, p.prompt, GFX_DRAW);
  present_strip(p.strip.left);
}

void draw_echo() {
  if (!pal::video_is_graphics()) return;
  const PanelLayout& p = panel_layout();
  const CommandStrip& strip = command_strip;
  const HandlerContext context;
  const FullScreenClip full_screen;
  const auto left = static_cast<std::int16_t>(strip.cmd_x - p.value_advance / 2);
  gfx_clear_rect(p.strip.top, left, p.strip.bottom, p.strip.right);
  const PanelPoint at{p.prompt.row, strip.cmd_x};
  if (strip.cmd_ok)
    panel_value("*OK*", 4, at, GFX_DRAW);
  else
    panel_value(strip.cmd_text, strip.cmd_len, at, GFX_DRAW);
  present_strip(left);
}

}  // namespace

void install_strip_drawing() {
  set_command_strip_drawing({draw_prompt, draw_echo, draw_popup_window});
}
