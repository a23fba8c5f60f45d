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

namespace {

// The cursor as the BIOS's default underline shape: the two bottom rows of the cell whose
// top-left pixel is (left, top) inverted.
void invert_cursor_rows(PalmtopPicture& picture, int top, int left) {
  for (int y = CELL_PIXELS - 2; y < CELL_PIXELS; ++y)
    for (int x = 0; x < CELL_PIXELS; ++x) {
      std::uint8_t& pixel = picture.lit[static_cast<std::size_t>(top + y) * picture.width + left + x];
      pixel = pixel ? 0 : 1;
    }
}

}  // namespace

bool cursor_blinks() {
  int row = 0, col = 0;
  pal::video_get_cursor(row, col);
  return !pal::video_is_graphics() && pal::video_cursor_visible() && row >= 0 && row < TEXT_ROWS && col >= 0 &&
         col < TEXT_COLUMNS;
}

PalmtopPicture render_text_picture(bool cursor_shown) {
  PalmtopPicture picture = blank_picture(TEXT_COLUMNS * CELL_PIXELS, TEXT_ROWS * CELL_PIXELS);
  for (int row = 0; row < TEXT_ROWS; ++row) {
    for (int col = 0; col < TEXT_COLUMNS; ++col) {
      const pal::TextCell cell = pal::video_cell(row, col);
      draw_text_cell(picture, row, col, cell.ch, cell.attr);
    }
  }
  if (cursor_shown && cursor_blinks()) {
    int cursor_row = 0, cursor_col = 0;
    pal::video_get_cursor(cursor_row, cursor_col);
    invert_cursor_rows(picture, cursor_row * CELL_PIXELS, cursor_col * CELL_PIXELS);
  }
  return picture;
}

PalmtopPicture render_cursor_cell(bool cursor_shown, int& row, int& col) {
  pal::video_get_cursor(row, col);
  PalmtopPicture cell = blank_picture(CELL_PIXELS, CELL_PIXELS);
  const pal::TextCell text = pal::video_cell(row, col);
  draw_text_cell(cell, 0, 0, text.ch, text.attr);
  if (cursor_shown) invert_cursor_rows(cell, 0, 0);
  return cell;
}

}  // namespace window
