#include "frontend/tty/tty_layout.h"

#include <algorithm>

namespace tty {

TextPlacement place_text_screen(int term_columns, int term_rows) {
  TextPlacement place{};
  place.fits = term_columns >= TEXT_COLUMNS && term_rows >= TEXT_ROWS;
  if (!place.fits) return place;
  place.framed = term_columns >= TEXT_COLUMNS + 2 && term_rows >= TEXT_ROWS + 2;
  place.top = (term_rows - TEXT_ROWS) / 2;
  place.left = (term_columns - TEXT_COLUMNS) / 2;
  return place;
}

GraphicsPlacement place_graphics(int frame_width, int frame_height, int term_columns,
                                 int term_rows) {
  GraphicsPlacement place{};
  if (frame_width <= 0 || frame_height <= 0 || term_columns <= 0 || term_rows <= 0)
    return place;
  const long max_width = static_cast<long>(term_columns) * DOTS_PER_CELL_X;
  const long max_height = static_cast<long>(term_rows) * DOTS_PER_CELL_Y;
  long width = frame_width;
  long height = frame_height;
  if (width > max_width) {
    height = height * max_width / width;
    width = max_width;
  }
  if (height > max_height) {
    width = static_cast<long>(frame_width) * max_height / frame_height;
    height = max_height;
  }
  place.dot_width = static_cast<int>(std::max(1L, width));
  place.dot_height = static_cast<int>(std::max(1L, height));
  place.columns = (place.dot_width + DOTS_PER_CELL_X - 1) / DOTS_PER_CELL_X;
  place.rows = (place.dot_height + DOTS_PER_CELL_Y - 1) / DOTS_PER_CELL_Y;
  place.top = std::max(0, (term_rows - place.rows) / 2);
  place.left = std::max(0, (term_columns - place.columns) / 2);
  return place;
}

}  // namespace tty
