#include <algorithm>
#include <cmath>
#include <cstdint>

#include "map/gfx/frame.h"
#include "map/gfx/gfx.h"

namespace {

using gfx_detail::PixelBounds;

constexpr int OPEN_LOW = -32000;
constexpr int OPEN_HIGH = 32000;
constexpr int LARGEST_RADIUS = 32767;
constexpr double DEGREES_PER_RADIAN = 57.29578;

// The points of one quadrant an arc takes: a column range and a row range, each selecting
// the points inside it, or outside it when its bounds come reversed.
struct QuadrantRanges {
  bool excluded = false;
  int col_low = OPEN_LOW;
  int col_high = OPEN_HIGH;
  int row_low = OPEN_LOW;
  int row_high = OPEN_HIGH;
};

bool in_range(int value, int low, int high) {
  return low <= high ? (value >= low && value <= high) : (value >= low || value <= high);
}

bool takes(const QuadrantRanges& q, int row, int col) {
  return !q.excluded && in_range(col, q.col_low, q.col_high) && in_range(row, q.row_low, q.row_high);
}

// A bearing relative to the top of the screen, in [0, 360).
double relative_bearing(double bearing, double up_brg) {
  const double relative = std::fmod(bearing - up_brg, 360.0);
  if (!std::isfinite(relative)) return 0.0;
  return relative < 0.0 ? relative + 360.0 : relative;
}

// Quadrants 0 to 3 of relative bearings (0, 90], (90, 180], (180, 270], (270, 360]; 0 is 360.
int quadrant_of(double relative) {
  if (relative <= 0.0) return 3;
  if (relative <= 90.0) return 0;
  if (relative <= 180.0) return 1;
  if (relative <= 270.0) return 2;
  return 3;
}

// Going clockwise through a quadrant, does the column (the row) grow?
constexpr bool COLUMN_GROWS[4] = {true, false, false, true};
constexpr bool ROW_GROWS[4] = {true, true, false, false};

struct ArcPoint {
  int row;
  int col;
};

ArcPoint point_at(double relative, int row, int col, int h_radius, int v_radius) {
  const double angle = (relative - 90.0) / DEGREES_PER_RADIAN;
  return {row + static_cast<int>(std::trunc(std::sin(angle) * v_radius)),
          col + static_cast<int>(std::trunc(std::cos(angle) * h_radius))};
}

// The start point is the bound the arc leaves from, the end point the bound it reaches.
void bound_from(QuadrantRanges& q, int quadrant, const ArcPoint& p, bool is_start) {
  (COLUMN_GROWS[quadrant] == is_start ? q.col_low : q.col_high) = p.col;
  (ROW_GROWS[quadrant] == is_start ? q.row_low : q.row_high) = p.row;
}

void limit_to_arc(QuadrantRanges (&quadrants)[4], double start, double end, int row, int col,
                  int h_radius, int v_radius) {
  const int start_quadrant = quadrant_of(start);
  const int end_quadrant = quadrant_of(end);
  bound_from(quadrants[start_quadrant], start_quadrant,
             point_at(start, row, col, h_radius, v_radius), true);
  bound_from(quadrants[end_quadrant], end_quadrant, point_at(end, row, col, h_radius, v_radius),
             false);
  if (start_quadrant == end_quadrant) {
    if (end > start)
      for (int q = 0; q < 4; ++q) quadrants[q].excluded = q != start_quadrant;
    return;
  }
  for (int q = (start_quadrant + 3) % 4; q != end_quadrant; q = (q + 3) % 4)
    quadrants[q].excluded = true;
}

}  // namespace

void gfx_arc(std::int16_t row, std::int16_t col, std::int16_t radius, double start_brg,
             double end_brg, double up_brg) {
  const double vertical = std::trunc(radius * gfx_aspect_ratio);
  if (radius < 2 || !(vertical >= 2.0)) {
    gfx_detail::draw_bitmap_at(SYM_DOT, row, col, GFX_DRAW);
    return;
  }
  const int h_radius = radius;
  const int v_radius = static_cast<int>(std::min<double>(vertical, LARGEST_RADIUS));
  const PixelBounds bounds = gfx_detail::drawable_bounds();
  if (bounds.top > bounds.bottom || bounds.left > bounds.right) return;

  QuadrantRanges quadrants[4];
  const double start = relative_bearing(start_brg, up_brg);
  const double end = relative_bearing(end_brg, up_brg);
  // Equal bearings draw the whole ellipse, and so do bearings a whole turn apart.
  if (start_brg != end_brg && start != end)
    limit_to_arc(quadrants, start, end, row, col, h_radius, v_radius);

  const int* const row_offset = gfx_detail::row_offsets();
  std::uint8_t* image = gfx_frame_image();
  const auto plot = [&](const QuadrantRanges& q, int y, int x) {
    if (y < bounds.top || y > bounds.bottom || x < bounds.left || x > bounds.right) return;
    if (!takes(q, y, x)) return;
    image[row_offset[y] + (x >> 3)] |= static_cast<std::uint8_t>(0x80u >> (x & 7));
  };
  const auto plot_four = [&](int x, int y) {
    plot(quadrants[0], row - y, col + x);
    plot(quadrants[1], row + y, col + x);
    plot(quadrants[2], row + y, col - x);
    plot(quadrants[3], row - y, col - x);
  };

  // The midpoint method in integers, its decision values four times the usual ones;
  // 64 bits hold them for radii up to 32767.
  const std::int64_t a2 = static_cast<std::int64_t>(h_radius) * h_radius;
  const std::int64_t b2 = static_cast<std::int64_t>(v_radius) * v_radius;
  std::int64_t x = 0;
  std::int64_t y = v_radius;
  std::int64_t dx = 0;
  std::int64_t dy = 2 * a2 * y;
  std::int64_t decision = 4 * b2 - 4 * a2 * v_radius + a2;
  while (dx < dy) {
    plot_four(static_cast<int>(x), static_cast<int>(y));
    ++x;
    dx += 2 * b2;
    if (decision < 0) {
      decision += 4 * (dx + b2);
    } else {
      --y;
      dy -= 2 * a2;
      decision += 4 * (dx - dy + b2);
    }
  }
  decision = b2 * (2 * x + 1) * (2 * x + 1) - 4 * a2 * b2;
  decision += 4 * a2 * (y - 1) * (y - 1);
  while (y >= 0) {
    plot_four(static_cast<int>(x), static_cast<int>(y));
    --y;
    dy -= 2 * a2;
    if (decision > 0) {
      decision += 4 * (a2 - dy);
    } else {
      ++x;
      dx += 2 * b2;
      decision += 4 * (dx - dy + a2);
    }
  }
}
