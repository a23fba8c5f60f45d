// Inside the graphics library: the frame image's geometry for this machine, the part of
// the clip window that lies on the screen, and the bitmap drawing the text calls share.
// Coordinates here are int, wide enough for any int16 argument plus any offset.
#pragma once
#include <cstdint>

#include "map/gfx/gfx.h"
#include "platform/video_layout.h"

namespace gfx_detail {

using FrameGeometry = pal::VideoGeometry;

const FrameGeometry& frame_geometry();

// Every row's byte offset in the frame image: a load instead of the layout's arithmetic
// and branch in the pixel walks.
const int* row_offsets();

// Inclusive pixel bounds.
struct PixelBounds {
  int top;
  int left;
  int bottom;
  int right;
};

// The clip window cut to the screen: nothing is ever drawn outside the image, whatever
// the window holds. Empty (top > bottom or left > right) when they do not meet.
PixelBounds drawable_bounds();

// A rectangle cut to the screen.
PixelBounds on_screen(int top, int left, int bottom, int right);

// The bitmap drawing of gfx_draw_bitmap at int coordinates of its centre, within the
// drawable bounds (which text works out once for all its characters).
void draw_bitmap_at(const Bitmap& bitmap, int row, int col, int mode, const PixelBounds& bounds);
inline void draw_bitmap_at(const Bitmap& bitmap, int row, int col, int mode) {
  draw_bitmap_at(bitmap, row, col, mode, drawable_bounds());
}

}  // namespace gfx_detail
