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

namespace {

// Does a glyph cell of the grid get at least one terminal cell at this placement?
bool text_fits(const GraphicsPlacement& place, int width, int height, TextGrid grid) {
  return static_cast<long>(place.dot_width) * grid.advance >= static_cast<long>(width) * DOTS_PER_CELL_X &&
         static_cast<long>(place.dot_height) * grid.line_pitch >= static_cast<long>(height) * DOTS_PER_CELL_Y;
}

}  // namespace

FrameLayout place_frame(int frame_width, int frame_height, int panel_x, TextGrid grid, int term_columns,
                        int term_rows) {
  FrameLayout layout;
  layout.map = {0, frame_width, place_graphics(frame_width, frame_height, term_columns, term_rows)};
  const int panel_width = frame_width - panel_x;
  if (grid.advance <= 0 || grid.line_pitch <= 0 || panel_x <= 0 || panel_width <= 0 ||
      text_fits(layout.map.place, frame_width, frame_height, grid))
    return layout;
  const int panel_columns = std::min((panel_width + grid.advance - 1) / grid.advance, term_columns - 1);
  const int text_lines = (frame_height + grid.line_pitch - 1) / grid.line_pitch;
  if (panel_columns <= 0) return layout;
  layout.panel_column = true;
  GraphicsPlacement map = place_graphics(panel_x, frame_height, term_columns - panel_columns, term_rows);
  GraphicsPlacement panel{};
  panel.columns = panel_columns;
  panel.rows = std::min(term_rows, std::max(map.rows, text_lines));
  panel.dot_width = std::min(panel_width, panel.columns * DOTS_PER_CELL_X);
  panel.dot_height = std::min(frame_height, panel.rows * DOTS_PER_CELL_Y);
  panel.columns = (panel.dot_width + DOTS_PER_CELL_X - 1) / DOTS_PER_CELL_X;
  panel.rows = (panel.dot_height + DOTS_PER_CELL_Y - 1) / DOTS_PER_CELL_Y;
  map.left = std::max(0, (term_columns - map.columns - panel.columns) / 2);
  panel.left = map.left + map.columns;
  panel.top = std::max(0, (term_rows - panel.rows) / 2);
  layout.map = {0, panel_x, map};
  layout.panel = {panel_x, panel_width, panel};
  return layout;
}

}  // namespace tty
