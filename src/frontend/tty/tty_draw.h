// Drawing the palmtop's screen into the terminal: the text region with its attributes
// and cursor, or the graphics frame in braille. ncurses compares with what the terminal
// shows and sends only the difference.
#pragma once
#include <string>

namespace tty {

// Redraws everything; `repaint` clears the terminal first (after a resize).
void draw_palmtop_screen(bool repaint);


}  // namespace tty
