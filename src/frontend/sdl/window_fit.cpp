#include "frontend/sdl/window_fit.h"

#include <algorithm>
#include <cmath>

namespace window {
namespace {

int rows_scale(int scale_x, double aspect_ratio) {
  const double row_height = aspect_ratio > 0 ? scale_x / aspect_ratio : scale_x;
  return std::max(1, static_cast<int>(std::lround(row_height)));
}

}  // namespace

WindowFit fit_picture(int picture_width, int picture_height, double aspect_ratio,
                      int window_width, int window_height) {
  int scale_x = 1;
  while (picture_width * (scale_x + 1) <= window_width &&
         picture_height * rows_scale(scale_x + 1, aspect_ratio) <= window_height)
    ++scale_x;
  const int scale_y = rows_scale(scale_x, aspect_ratio);
  return {scale_x, scale_y, std::max(0, (window_width - picture_width * scale_x) / 2),
          std::max(0, (window_height - picture_height * scale_y) / 2)};
}

void window_size_for(int picture_width, int picture_height, double aspect_ratio, int scale_x,
                     int& window_width, int& window_height) {
  window_width = picture_width * scale_x;
  window_height = picture_height * rows_scale(scale_x, aspect_ratio);
}

}  // namespace window
