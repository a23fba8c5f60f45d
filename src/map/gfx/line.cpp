#include <cmath>
#include <cstdint>
#include <utility>

#include "map/gfx/frame.h"
#include "map/gfx/gfx.h"

namespace {

using gfx_detail::PixelBounds;

// Clipping works in 64 bits: an end point moved onto a window edge can land far outside
// the 16-bit range before its other coordinate is clipped.
struct Point {
  std::int64_t row;
  std::int64_t col;
};

int outcode(const Point& p, const PixelBounds& bounds) {
  int code = 0;
  if (p.row < bounds.top) code |= 1;
  else if (p.row > bounds.bottom) code |= 2;
  if (p.col < bounds.left) code |= 4;
  else if (p.col > bounds.right) code |= 8;
  return code;
}

// A coordinate moved along the line, truncated towards zero. Points of a line between two
// 16-bit points stay far inside 2^40 on any window edge; the bound only keeps the
// conversion defined whatever rounding does.
std::int64_t moved(std::int64_t from, float change) {
  constexpr float LIMIT = 1099511627776.0f;
  const float to = static_cast<float>(from) + change;
  return static_cast<std::int64_t>(to > LIMIT ? LIMIT : (to < -LIMIT ? -LIMIT : to));
}

// Moves p onto the window edge that its code names first.
void move_to_edge(Point& p, int code, float slope, const PixelBounds& bounds) {
  if (code & 3) {
    const int edge = (code & 1) ? bounds.top : bounds.bottom;
    p.col = moved(p.col, static_cast<float>(edge - p.row) * slope);
    p.row = edge;
  } else {
    const int edge = (code & 4) ? bounds.left : bounds.right;
    if (slope != 0.0f) p.row = moved(p.row, static_cast<float>(edge - p.col) / slope);
    p.col = edge;
  }
}

// Cohen-Sutherland: false when nothing of the line lies in the window.
bool clip_line(Point& a, Point& b, const PixelBounds& bounds) {
  if (bounds.top > bounds.bottom || bounds.left > bounds.right) return false;
  int code_a = outcode(a, bounds);
  int code_b = outcode(b, bounds);
  // Each pass settles one edge of one end point; rounding can add a pass, never many.
  for (int pass = 0; pass < 16; ++pass) {
    if ((code_a | code_b) == 0) return true;
    if (code_a & code_b) return false;
    if (code_a == 0) {
      std::swap(a, b);
      std::swap(code_a, code_b);
    }
    const float slope = b.row == a.row ? 0.0f
                                       : static_cast<float>(b.col - a.col) /
                                             static_cast<float>(b.row - a.row);
    move_to_edge(a, code_a, slope, bounds);
    code_a = outcode(a, bounds);
  }
  return false;
}

}  // namespace

void gfx_line(std::int16_t row1, std::int16_t col1, std::int16_t row2, std::int16_t col2,
              std::int16_t /*mode: lines always set their pixels*/) {
  const PixelBounds bounds = gfx_detail::drawable_bounds();
  Point a{row1, col1};
  Point b{row2, col2};
  if (!clip_line(a, b, bounds)) return;

  // Both end points now lie in the window, which lies on the screen. The walk keeps the
  // byte and bit of the current pixel, so a step costs an OR and a shift.
  std::uint8_t* const image = gfx_frame_image();
  const int* const row_offset = gfx_detail::row_offsets();
  int row = static_cast<int>(a.row);
  int col = static_cast<int>(a.col);
  const int end_row = static_cast<int>(b.row);
  const int end_col = static_cast<int>(b.col);
  const int step_row = end_row - row >= 0 ? 1 : -1;
  const int step_col = end_col - col >= 0 ? 1 : -1;
  const int rr = 2 * std::abs(end_row - row);
  const int cc = 2 * std::abs(end_col - col);
  std::uint8_t* row_bytes = image + row_offset[row];
  int byte = col >> 3;
  unsigned bit = 0x80u >> (col & 7);
  const auto step_column = [&] {
    col += step_col;
    if (step_col > 0) {
      bit >>= 1;
      if (bit == 0) bit = 0x80u, ++byte;
    } else {
      bit <<= 1;
      if (bit == 0x100u) bit = 0x01u, --byte;
    }
  };
  const auto step_line = [&] {
    row += step_row;
    row_bytes = image + row_offset[row];
  };
  if (rr > cc) {
    int error = cc - rr / 2;
    for (;; error += cc) {
      row_bytes[byte] = static_cast<std::uint8_t>(row_bytes[byte] | bit);
      if (row == end_row) break;
      if (error >= 0) {
        step_column();
        error -= rr;
      }
      step_line();
    }
  } else {
    int error = rr - cc / 2;
    for (;; error += rr) {
      row_bytes[byte] = static_cast<std::uint8_t>(row_bytes[byte] | bit);
      if (col == end_col) break;
      if (error >= 0) {
        step_line();
        error -= cc;
      }
      step_column();
    }
  }
}
