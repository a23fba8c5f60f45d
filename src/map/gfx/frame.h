// Inside the graphics library: the frame image's geometry for this machine, the part of
// the clip window that lies on the screen, and the bitmap drawing the text calls share.
// Coordinates here are int, wide enough for any int16 argument plus any offset.
#pragma once
#include <cstdint>

#include "map/gfx/gfx.h"
#include "platform/video_layout.h"

namespace gfx_detail {

using FrameGeometry = pal::VideoGeometry;

constexpr int MOST_ROWS = 200;

// The geometry and every row's byte offset in the frame image (a load instead of the
// layout's arithmetic and branch in the pixel walks). A primitive fetches it once a call:
// finding it checks which machine is current.
struct FrameLayout {
  FrameGeometry geometry;
  int row_offsets[MOST_ROWS];
};
const FrameLayout& frame_layout();

inline const FrameGeometry& frame_geometry() { return frame_layout().geometry; }
inline const int* row_offsets() { return frame_layout().row_offsets; }

// Inclusive pixel bounds.
struct PixelBounds {
  int top;
  int left;
  int bottom;
  int right;
};

// The clip window cut to the screen: nothing is ever drawn outside the image, whatever
// the window holds. Empty (top > bottom or left > right) when they do not meet.
PixelBounds drawable_bounds(const FrameLayout& layout);
inline PixelBounds drawable_bounds() { return drawable_bounds(frame_layout()); }

// A rectangle cut to the screen.
PixelBounds on_screen(const FrameLayout& layout, int top, int left, int bottom, int right);
inline PixelBounds on_screen(int top, int left, int bottom, int right) {
  return on_screen(frame_layout(), top, left, bottom, right);
}

// Where a bitmap goes: its rows (bit 15 the leftmost column), its size and its top-left
// pixel, at int coordinates.
struct PlacedRows {
  const std::uint16_t* rows;
  int height;  // 0 to 16
  int width;   // 0 to 16
  int top;
  int left;
};

// The bitmap drawing of gfx_draw_bitmap and of every character, within the drawable
// bounds of the layout (which text works out once for all its characters).
void draw_rows(const PlacedRows& placed, int mode, const PixelBounds& bounds,
               const FrameLayout& layout);

// A narrow character's rows (bit 7 the leftmost of `width` columns, 1 to 8) at its top-left
// pixel, the whole cell inside the drawable bounds: the common case of text, written
// without clipping.
void draw_unclipped_byte_rows(const std::uint8_t* rows, int height, int width, int top,
                              int left, int mode, const FrameLayout& layout);

// gfx_draw_bitmap at int coordinates of the bitmap's centre.
void draw_bitmap_at(const Bitmap& bitmap, int row, int col, int mode);

}  // namespace gfx_detail
