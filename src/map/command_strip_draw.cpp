// The command strip at the top of the panel: the prompt, and the echo of what has been
// typed. The echo is drawn from inside the keyboard handler, possibly in the middle of
// another drawing, so both save the clip window in the slot of the drawing context they
// run in, draw with the full screen, present only the strip and give the window back.
#include <cstring>

#include "map/command_strip.h"
#include "map/panel_text.h"

namespace {

void present_strip(std::int16_t left) {
  const PanelRect& s = panel_layout().strip;
  gfx_present_rect(s.top, left, s.bottom, s.right);
}

}  // namespace

void show_prompt(const char* text) {
  const PanelLayout& p = panel_layout();
  const FullScreenClip full_screen;
  panel_clear(p.strip);
  const auto length = static_cast<int>(std::strlen(text));
  panel_value(text, length, p.prompt, GFX_DRAW);
  command_strip.cmd_x = static_cast<std::int16_t>(p.prompt.col + p.value_advance * length);
  command_strip.cmd_ok = 0;
  command_strip.cmd_len = 0;
  present_strip(p.strip.left);
}

void echo_command() {
  const PanelLayout& p = panel_layout();
  const CommandStrip& strip = command_strip;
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
