// Drawing helpers the panel's files share: value texts in the layout's value font, small
// labels, and a full-screen clip window that is given back afterwards.
#pragma once
#include <cstdint>

#include "map/gfx/gfx.h"
#include "map/panel_layout.h"

// A value: large (wide where the machine has wide text), cut to `width` characters.
void panel_value(const char* text, int width, PanelPoint at, std::int16_t mode = GFX_OPAQUE);
void panel_value_char(char ch, PanelPoint at, std::int16_t mode = GFX_OPAQUE);
// A label in small characters, overlaid.
void panel_small(const char* text, PanelPoint at);
void panel_small_char(char ch, PanelPoint at);
void panel_clear(const PanelRect& rect);
// A line across the panel at `row`.
void panel_separator(std::int16_t row);

// Saves the clip window of the current drawing context, sets the full screen, and
// restores the saved window when it goes out of scope.
class FullScreenClip {
 public:
  FullScreenClip();
  ~FullScreenClip();
  FullScreenClip(const FullScreenClip&) = delete;
  FullScreenClip& operator=(const FullScreenClip&) = delete;
};
