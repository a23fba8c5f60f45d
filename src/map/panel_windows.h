// The panel's drawing of the command strip and the popup window, which the keyboard
// handler below reaches through the functions given to it.
#pragma once

// Gives the command strip the panel's drawing (show_prompt, echo_command, popup_window).
void install_strip_drawing();

// The popup window (given to the strip as popup_window): line k >= 1 stores a line of up
// to 30 characters (20 in the menus) and makes the window k lines long; 0 draws it; -1 empties it; -2
// presents its area on the screen.
void draw_popup_window(int line, const char* text);
// The popup window's lines as stored (for the command menu and the tests).
int popup_line_count();
const char* popup_line(int line);  // "" past the last line
