// Text-screen primitives, prompts and message boxes used by every screen of the system,
// and the two text utilities every screen needs (blank trimming, date/time pictures).
// Screens are laid out in the top-left 40 x 16 on every build.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>

#include "platform/text_region.h"

constexpr int SCREEN_COLS = pal::SHOWN_TEXT_COLUMNS;
constexpr int SCREEN_ROWS = pal::SHOWN_TEXT_ROWS;

// The BIOS video mode found at start; the fatal-error box goes back to it.
extern std::uint16_t saved_video_mode;

void set_video_mode(std::uint16_t mode);
void get_video_state(std::uint16_t& mode, std::uint16_t& columns, std::uint16_t& page);
void clear_screen();
void set_cursor(int row, int col);
void show_cursor(int on);

// Attribute codes: 'N' normal, 'I' inverse, 'B' bright, 'U' underline.
std::uint8_t attribute_of(char attr_code);
void put_char(int row, int col, int ch, int count, char attr_code);
void put_text(int row, int col, const char* text, char attr_code);
// Puts the text in normal attributes, centred on the row.
void show_centred(int row, const char* text);
// Styles: 0 blanks, 1 single line, 2 double line; others draw character 0.
void draw_box(int top, int left, int bottom, int right, int style, int fill);
void show_title(const char* text);

// A menu screen: cleared, titled, one item per row at `col`.
struct MenuItem {
  int row;
  const char* text;
};
inline void draw_menu(const char* title, int col, std::span<const MenuItem> items) {
  clear_screen();
  show_title(title);
  for (const MenuItem& item : items) put_text(item.row, col, item.text, 'N');
}
// "Press ENTER" and one key, read even while a keyboard handler is hooked.
void press_enter();

// Text printed at the cursor as the console does ("\n" starts the next line).
void print_text(const char* text);
void print_format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The DOS console keyboard: an extended key reads as 0 and then its scan code.
int read_key();
int key_waiting();

// The fatal-error box. Does not return: the program ends with status 1.
[[noreturn]] void fatal_error(const char* message);
// Work that must be undone on the way out through the fatal-error box (the serial port
// while it is hooked); none when nullptr.
void set_fatal_cleanup(void (*cleanup)());

// Trims blanks: mode holds 'L'/'l' (leading) and/or 'R'/'r' (trailing). Returns the
// remaining length.
int trim(const char* mode, char* text);
// Replaces the tokens cc yy mon mm dd day hh mi ss of the picture with the clock's.
void fill_date_time(char* picture);
