#include <algorithm>

#include "map/gfx/frame.h"
#include "map/gfx/gfx.h"

namespace gfx_detail {

void draw_bitmap_at(const Bitmap& bitmap, int row, int col, int mode, const PixelBounds& bounds) {
  const int height = std::min<int>(bitmap.height, 16);
  const int width = std::min<int>(bitmap.width, 16);
  const int top = row - height / 2;
  const int left = col - width / 2;
  if (left > bounds.right || top > bounds.bottom) return;

  // Bits 15 - i of the columns i whose screen column lies in the window.
  const int first_col = std::max(0, bounds.left - left);
  const int last_col = std::min(width - 1, bounds.right - left);
  if (first_col > last_col) return;
  const auto column_mask = static_cast<std::uint16_t>((0xFFFFu >> first_col) & (0xFFFFu << (15 - last_col)));

  // The row word goes into a window of three bytes from the byte holding `left`, bit 15
  // on pixel `left`; the mask keeps every bit of it on the screen.
  const FrameGeometry& geometry = frame_geometry();
  const int first_byte = left >= 0 ? left / 8 : -((7 - left) / 8);
  const int shift = left - first_byte * 8;
  const std::uint32_t cover = (static_cast<std::uint32_t>(column_mask) << 8) >> shift;
  const int* const row_offset = row_offsets();
  std::uint8_t* image = gfx_frame_image();
  const int first_row = std::max(0, bounds.top - top);
  const int last_row = std::min(height - 1, bounds.bottom - top);
  for (int r = first_row; r <= last_row; ++r) {
    const std::uint32_t data =
        (static_cast<std::uint32_t>(bitmap.rows[r] & column_mask) << 8) >> shift;
    std::uint8_t* row_bytes = image + row_offset[top + r];
    for (int k = 0; k < 3; ++k) {
      const int byte = first_byte + k;
      if (byte < 0 || byte >= geometry.bytes_per_row) continue;
      const auto data_byte = static_cast<std::uint8_t>(data >> (16 - 8 * k));
      std::uint8_t& target = row_bytes[byte];
      if (mode == GFX_ERASE) {
        target = static_cast<std::uint8_t>(target & ~data_byte);
      } else if (mode == GFX_OPAQUE) {
        const auto cover_byte = static_cast<std::uint8_t>(cover >> (16 - 8 * k));
        target = static_cast<std::uint8_t>((target & ~cover_byte) | data_byte);
      } else {
        target = static_cast<std::uint8_t>(target | data_byte);
      }
    }
  }
}

}  // namespace gfx_detail

void gfx_draw_bitmap(const Bitmap& bitmap, std::int16_t row, std::int16_t col, std::int16_t mode) {
  gfx_detail::draw_bitmap_at(bitmap, row, col, mode);
}
