#include "frontend/tty/tty_draw.h"

#include <cstring>
#include <cwchar>
#include <vector>

#include "frontend/tty/tty_braille.h"
#include "frontend/tty/tty_curses.h"
#include "frontend/tty/tty_layout.h"
#include "platform/cp437.h"
#include "platform/profile.h"
#include "platform/video.h"

namespace tty {
namespace {

// The attribute codes the system uses; the palmtop's monochrome screen shows every
// other code as normal.
attr_t curses_attr(std::uint8_t attr) {
  switch (attr) {
    case 0x70: return A_REVERSE;
    case 0x0F: return A_BOLD;
    case 0x01: return A_UNDERLINE;
    default: return A_NORMAL;
  }
}

// A character the terminal cannot show in one cell (a locale without UTF-8) is shown
// as `fallback`, so that the columns stay in line.
void put_char(int row, int col, char32_t code, attr_t attr, wchar_t fallback) {
  wchar_t text[2] = {static_cast<wchar_t>(code), L'\0'};
  if (wcwidth(text[0]) != 1) text[0] = fallback;
  cchar_t cell;
  if (setcchar(&cell, text, attr, 0, nullptr) == OK) mvadd_wch(row, col, &cell);
}

void draw_centred(int row, const char* text) {
  const int length = static_cast<int>(std::strlen(text));
  const int col = length < COLS ? (COLS - length) / 2 : 0;
  mvaddnstr(row, col, text, COLS);
}

void draw_too_small() {
  curs_set(0);
  const int row = LINES > 2 ? LINES / 2 - 1 : 0;
  draw_centred(row, "Terminal too small:");
  if (row + 1 < LINES) draw_centred(row + 1, "40 x 16 needed");
}

void draw_frame(const TextPlacement& place) {
  const int top = place.top - 1, left = place.left - 1;
  const int bottom = place.top + TEXT_ROWS, right = place.left + TEXT_COLUMNS;
  mvadd_wch(top, left, WACS_ULCORNER);
  mvadd_wch(top, right, WACS_URCORNER);
  mvadd_wch(bottom, left, WACS_LLCORNER);
  mvadd_wch(bottom, right, WACS_LRCORNER);
  mvhline_set(top, place.left, WACS_HLINE, TEXT_COLUMNS);
  mvhline_set(bottom, place.left, WACS_HLINE, TEXT_COLUMNS);
  mvvline_set(place.top, left, WACS_VLINE, TEXT_ROWS);
  mvvline_set(place.top, right, WACS_VLINE, TEXT_ROWS);
}

void draw_text_screen() {
  const TextPlacement place = place_text_screen(COLS, LINES);
  if (!place.fits) {
    draw_too_small();
    return;
  }
  if (place.framed) draw_frame(place);
  for (int row = 0; row < TEXT_ROWS; ++row) {
    for (int col = 0; col < TEXT_COLUMNS; ++col) {
      const pal::TextCell cell = pal::video_cell(row, col);
      put_char(place.top + row, place.left + col, pal::cp437_to_unicode(cell.ch),
               curses_attr(cell.attr), L'?');
    }
  }
  int cursor_row = 0, cursor_col = 0;
  pal::video_get_cursor(cursor_row, cursor_col);
  const bool shown = pal::video_cursor_visible() && cursor_row < TEXT_ROWS &&
                     cursor_col < TEXT_COLUMNS;
  if (shown) move(place.top + cursor_row, place.left + cursor_col);
  curs_set(shown ? 1 : 0);
}

void draw_graphics_screen() {
  curs_set(0);
  const int width = machine().gfx_width;
  const int height = machine().gfx_height;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
             static_cast<std::size_t>(x)] = pal::video_pixel(x, y) ? 1 : 0;
  const GraphicsPlacement place = place_graphics(width, height, COLS, LINES);
  const BrailleImage image = pack_braille(pixels, width, height, place.dot_width, place.dot_height);
  for (int row = 0; row < image.rows && place.top + row < LINES; ++row) {
    for (int col = 0; col < image.columns && place.left + col < COLS; ++col) {
      const char32_t code = image.cells[static_cast<std::size_t>(row * image.columns + col)];
      if (code != U'\u2800') put_char(place.top + row, place.left + col, code, A_NORMAL, L'#');
    }
  }
}

}  // namespace

void draw_palmtop_screen(bool repaint) {
  if (repaint) clearok(curscr, TRUE);
  erase();
  if (pal::video_is_graphics())
    draw_graphics_screen();
  else
    draw_text_screen();
  refresh();
}

}  // namespace tty
