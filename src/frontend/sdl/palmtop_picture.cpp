#include "frontend/sdl/palmtop_picture.h"

#include "frontend/sdl/text_glyphs.h"
#include "platform/profile.h"
#include "platform/video.h"

namespace window {
namespace {

// The attribute codes the system uses (as the terminal shows them): 70h reverse,
// 0Fh bright, 01h underline; every other code is normal on the monochrome screen.
constexpr std::uint8_t ATTR_REVERSE = 0x70, ATTR_BRIGHT = 0x0F, ATTR_UNDERLINE = 0x01;

PalmtopPicture blank_picture(int width, int height) {
  PalmtopPicture picture;
  picture.width = width;
  picture.height = height;
  picture.lit.assign(static_cast<std::size_t>(width) * height, 0);
  return picture;
}

}  // namespace

void draw_text_cell(PalmtopPicture& picture, int row, int col, std::uint8_t ch, std::uint8_t attr) {
  Glyph8x8 glyph = text_glyph(ch);
  if (attr == ATTR_BRIGHT)  // bright as bold: every stroke one pixel wider
    for (std::uint8_t& bits : glyph) bits = static_cast<std::uint8_t>(bits | bits >> 1);
  if (attr == ATTR_UNDERLINE) glyph[CELL_PIXELS - 1] = 0xFF;
  const bool reverse = attr == ATTR_REVERSE;
  for (int y = 0; y < CELL_PIXELS; ++y) {
    for (int x = 0; x < CELL_PIXELS; ++x) {
      const bool on = ((glyph[y] >> (7 - x)) & 1) != reverse;
      picture.lit[static_cast<std::size_t>(row * CELL_PIXELS + y) * picture.width +
                  col * CELL_PIXELS + x] = on ? 1 : 0;
    }
  }
}

PalmtopPicture render_palmtop_picture(bool cursor_shown) {
  if (pal::video_is_graphics()) {
    const int width = machine().gfx_width, height = machine().gfx_height;
    PalmtopPicture picture = blank_picture(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        picture.lit[static_cast<std::size_t>(y) * width + x] = pal::video_pixel(x, y) ? 1 : 0;
    return picture;
  }
  PalmtopPicture picture = blank_picture(TEXT_COLUMNS * CELL_PIXELS, TEXT_ROWS * CELL_PIXELS);
  for (int row = 0; row < TEXT_ROWS; ++row) {
    for (int col = 0; col < TEXT_COLUMNS; ++col) {
      const pal::TextCell cell = pal::video_cell(row, col);
      draw_text_cell(picture, row, col, cell.ch, cell.attr);
    }
  }
  int cursor_row = 0, cursor_col = 0;
  pal::video_get_cursor(cursor_row, cursor_col);
  if (cursor_shown && pal::video_cursor_visible() && cursor_row >= 0 && cursor_row < TEXT_ROWS &&
      cursor_col >= 0 && cursor_col < TEXT_COLUMNS) {
    // The cursor as the BIOS's default underline shape: the cell's two bottom rows inverted.
    for (int y = CELL_PIXELS - 2; y < CELL_PIXELS; ++y)
      for (int x = 0; x < CELL_PIXELS; ++x) {
        std::uint8_t& pixel = picture.lit[static_cast<std::size_t>(cursor_row * CELL_PIXELS + y) *
                                              picture.width +
                                          cursor_col * CELL_PIXELS + x];
        pixel = pixel ? 0 : 1;
      }
  }
  return picture;
}

}  // namespace window
