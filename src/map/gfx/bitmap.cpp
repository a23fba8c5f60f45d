#include <algorithm>

#include "map/gfx/draw_modes.h"
#include "map/gfx/frame.h"
#include "map/gfx/gfx.h"

namespace gfx_detail {
namespace {

// A row of the bitmap lies in a window of three bytes from the byte holding its left
// column, bit 23 on that column. The part of the window a call writes is the bytes that
// hold a column inside the clip window, worked out once for all rows.
struct RowWindow {
  const std::uint16_t* rows;
  std::uint16_t column_mask;  // bits 15 - i of the columns i inside the clip window
  int shift;                  // the left column's bit within its byte
  int skipped_bytes;          // bytes at the window's left that hold no column inside
  int byte_count;             // bytes written a row: 1 to 3
  int first_offset;           // the first written byte's offset within a row
};

// The row's bits (inside the clip window only), its first written byte in bits 23 to 16.
std::uint32_t written_bits(const RowWindow& window, std::uint16_t row) {
  const std::uint32_t bits = static_cast<std::uint32_t>(row & window.column_mask) << 8;
  return (bits >> window.shift) << (8 * window.skipped_bytes);
}

std::uint8_t byte_of(std::uint32_t bits, int k) { return static_cast<std::uint8_t>(bits >> (16 - 8 * k)); }

// Every written byte of the rows by one draw mode's rule (draw_modes.h). ByteCount is
// the window's, so that the bytes of a row are written without a loop.
template <int ByteCount, typename Combine>
void write_rows(const RowWindow& window, int first_y, int first_row, int last_row,
                const FrameLayout& layout, Combine combine) {
  std::uint8_t* const image = gfx_frame_image();
  const std::uint32_t cover = written_bits(window, 0xFFFF);
  for (int r = first_row; r <= last_row; ++r) {
    const std::uint32_t data = written_bits(window, window.rows[r]);
    std::uint8_t* bytes = image + layout.row_offsets[first_y + r] + window.first_offset;
    for (int k = 0; k < ByteCount; ++k)
      bytes[k] = combine(bytes[k], byte_of(data, k), byte_of(cover, k));
  }
}

template <typename Combine>
void write_rows(const RowWindow& window, int first_y, int first_row, int last_row,
                const FrameLayout& layout, Combine combine) {
  if (window.byte_count == 1)
    write_rows<1>(window, first_y, first_row, last_row, layout, combine);
  else if (window.byte_count == 2)
    write_rows<2>(window, first_y, first_row, last_row, layout, combine);
  else
    write_rows<3>(window, first_y, first_row, last_row, layout, combine);
}

}  // namespace

void draw_rows(const PlacedRows& placed, int mode, const PixelBounds& bounds,
               const FrameLayout& layout) {
  const int top = placed.top;
  const int left = placed.left;
  if (left > bounds.right || top > bounds.bottom) return;
  const int first_col = std::max(0, bounds.left - left);
  const int last_col = std::min(placed.width - 1, bounds.right - left);
  const int first_row = std::max(0, bounds.top - top);
  const int last_row = std::min(placed.height - 1, bounds.bottom - top);
  if (first_col > last_col || first_row > last_row) return;

  // Columns inside the clip window lie on the screen, at x >= 0.
  const int window_byte = left >= 0 ? left / 8 : -((7 - left) / 8);
  const int first_written_byte = (left + first_col) / 8;
  const RowWindow window{
      placed.rows,
      static_cast<std::uint16_t>((0xFFFFu >> first_col) & (0xFFFFu << (15 - last_col))),
      left - window_byte * 8,
      first_written_byte - window_byte,
      (left + last_col) / 8 - first_written_byte + 1,
      first_written_byte};
  in_mode(mode, [&](auto combine) { write_rows(window, top, first_row, last_row, layout, combine); });
}

void draw_bitmap_at(const Bitmap& bitmap, int row, int col, int mode) {
  const FrameLayout& layout = frame_layout();
  const int height = std::min<int>(bitmap.height, 16);
  const int width = std::min<int>(bitmap.width, 16);
  // Centred: the top-left pixel is half the size up and to the left.
  draw_rows({bitmap.rows, height, width, row - height / 2, col - width / 2}, mode,
            drawable_bounds(layout), layout);
}

}  // namespace gfx_detail

void gfx_draw_bitmap(const Bitmap& bitmap, std::int16_t row, std::int16_t col, std::int16_t mode) {
  gfx_detail::draw_bitmap_at(bitmap, row, col, mode);
}
