#include "frontend/tty/tty_draw.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cwchar>
#include <vector>

#include "frontend/tty/tty_braille.h"
#include "frontend/tty/tty_curses.h"
#include "frontend/tty/tty_layout.h"
#include "frontend/tty/tty_text_place.h"
#include "platform/cp437.h"
#include "platform/fonts.h"
#include "platform/map_layout.h"
#include "platform/profile.h"
#include "platform/video.h"
#include "platform/video_layout.h"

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

// Without braille glyphs a cell shows which of its halves hold lit dots.
wchar_t plain_char(char32_t braille) {
  const unsigned dots = static_cast<unsigned>(braille - 0x2800);
  const bool upper = dots & 0x1B;  // dots 1, 2, 4, 5
  const bool lower = dots & 0xE4;  // dots 3, 6, 7, 8
  if (__builtin_popcount(dots) >= 6) return L'#';
  return upper && lower ? L':' : (upper ? L'\'' : L'.');
}

// One part of the frame in braille (or plain characters) at its place.
void draw_part(const std::vector<std::uint8_t>& pixels, int width, int height, const FramePart& part, bool braille) {
  std::vector<std::uint8_t> own(static_cast<std::size_t>(part.width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels.begin() + static_cast<long>(y) * width + part.first_x, part.width,
                own.begin() + static_cast<long>(y) * part.width);
  const GraphicsPlacement& place = part.place;
  const BrailleImage image = pack_braille(own, part.width, height, place.dot_width, place.dot_height);
  for (int row = 0; row < image.rows && place.top + row < LINES; ++row) {
    for (int col = 0; col < image.columns && place.left + col < COLS; ++col) {
      const char32_t code = image.cells[static_cast<std::size_t>(row * image.columns + col)];
      if (code == U'\u2800') continue;
      put_char(place.top + row, place.left + col, braille ? code : plain_char(code), A_NORMAL, L'#');
    }
  }
}

// The glyphs of texts shown as characters are taken out of the dots, so that what is
// left of them does not blur the cells around.
void clear_glyphs(std::vector<std::uint8_t>& pixels, int width, int height, const std::vector<OverlayText>& texts,
                  int glyph_size) {
  for (const OverlayText& text : texts) {
    const int right = std::min(width, text.glyph_left + text.advance * static_cast<int>(text.text.size()));
    for (int y = std::max(0, text.glyph_top); y < std::min(height, text.glyph_top + glyph_size); ++y)
      for (int x = std::max(0, text.glyph_left); x < right; ++x)
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = 0;
  }
}

void draw_texts(const std::vector<PlacedText>& texts) {
  for (const PlacedText& text : texts) {
    for (std::size_t i = 0; i < text.text.size(); ++i) {
      const int col = text.col + static_cast<int>(i);
      if (text.row >= LINES || col >= COLS) break;
      const auto code = static_cast<std::uint8_t>(text.text[i]);
      put_char(text.row, col, code == 0 ? U' ' : pal::cp437_to_unicode(code), A_BOLD, L'?');
    }
  }
}

// The eight pixels (0 or 1, leftmost first) of each value of a video memory byte.
const std::array<std::array<std::uint8_t, 8>, 256>& pixels_of_bytes() {
  static const auto table = [] {
    std::array<std::array<std::uint8_t, 8>, 256> pixels{};
    for (int value = 0; value < 256; ++value)
      for (int bit = 0; bit < 8; ++bit) pixels[value][bit] = static_cast<std::uint8_t>((value >> (7 - bit)) & 1);
    return pixels;
  }();
  return table;
}

void draw_graphics_screen(const GraphicsLook& look) {
  curs_set(0);
  if (!place_text_screen(COLS, LINES).fits) {
    draw_too_small();
    return;
  }
  const int width = machine().gfx_width;
  const int height = machine().gfx_height;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // A byte of video memory (eight pixels, the leftmost in bit 7) at a time.
  const pal::VideoGeometry geometry = pal::video_geometry(machine());
  const std::uint8_t* memory = pal::video_memory_bytes();
  const auto& eight_pixels = pixels_of_bytes();
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* bytes = memory + pal::video_row_offset(geometry, y);
    std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int i = 0; i < geometry.bytes_per_row; ++i) std::memcpy(row + i * 8, eight_pixels[bytes[i]].data(), 8);
  }
  const GraphicsFont font = machine().graphics_font;
  const pal::FontMetrics& metrics = pal::font_metrics(font);
  // The information panel stands right of the map window.
  const FrameLayout layout = place_frame(width, height, map_geometry().window_right + 1,
                                         {metrics.advance, metrics.glyph_size}, COLS, LINES);
  // Text reads as characters at every size, even where the dots are the frame's pixels.
  std::vector<OverlayText> texts;
  if (look.overlay) {
    // Read from the frame as unpacked above, before its glyphs are taken out.
    texts = look.overlay->visible(font, [&](int x, int y) {
      return x >= 0 && y >= 0 && x < width && y < height &&
             pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] != 0;
    });
    clear_glyphs(pixels, width, height, texts, metrics.glyph_size);
  }
  draw_part(pixels, width, height, layout.map, look.braille);
  if (layout.panel_column) draw_part(pixels, width, height, layout.panel, look.braille);
  draw_texts(place_texts(layout, height, metrics.glyph_size, texts));
}

}  // namespace

void draw_palmtop_screen(bool repaint, const GraphicsLook& look) {
  if (repaint) clearok(curscr, TRUE);
  erase();
  if (pal::video_is_graphics())
    draw_graphics_screen(look);
  else
    draw_text_screen();
  refresh();
}

}  // namespace tty
