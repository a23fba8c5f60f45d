// Inside the graphics library: the frame image's geometry for this machine, the part of
// the clip window that lies on the screen, and the bitmap drawing the text calls share.
// Coordinates here are int, wide enough for any int16 argument plus any offset.
#pragma once
#include <algorithm>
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

// A rectangle cut to the screen.
inline PixelBounds on_screen(const FrameLayout& layout, int top, int left, int bottom, int right) {
  return {std::max(top, 0), std::max(left, 0), std::min(bottom, layout.geometry.height - 1),
          std::min(right, layout.geometry.width - 1)};
}
inline PixelBounds on_screen(int top, int left, int bottom, int right) {
  return on_screen(frame_layout(), top, left, bottom, right);
}

// The clip window cut to the screen: nothing is ever drawn outside the image, whatever
// the window holds. Empty (top > bottom or left > right) when they do not meet.
inline PixelBounds drawable_bounds(const FrameLayout& layout) {
  return on_screen(layout, clip_window.clip_top, clip_window.clip_left, clip_window.clip_bottom,
                   clip_window.clip_right);
}
inline PixelBounds drawable_bounds() { return drawable_bounds(frame_layout()); }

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

// gfx_draw_bitmap at int coordinates of the bitmap's centre.
void draw_bitmap_at(const Bitmap& bitmap, int row, int col, int mode);

}  // namespace gfx_detail
