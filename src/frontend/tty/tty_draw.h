// Drawing the palmtop's screen into the terminal: the text region with its attributes
// and cursor, or the graphics frame in braille. ncurses compares with what the terminal
// shows and sends only the difference.
#pragma once
#include <string>

#include "frontend/tty/tty_text_overlay.h"

namespace tty {

struct GraphicsLook {
  bool braille = true;                  // false: plain characters (no braille glyphs)
  const TextOverlay* overlay = nullptr;  // the text drawn into the frame
};

// Redraws everything; `repaint` clears the terminal first (after a resize).
void draw_palmtop_screen(bool repaint, const GraphicsLook& look);


}  // namespace tty
