#include "frontend/tty/tty_text_place.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace tty {
namespace {

// The terminal cell that pixel (x, y) of the frame falls in, in the part that shows it.
struct Cell {
  int row, col;
};
Cell cell_of_pixel(const FramePart& part, int height, int x, int y) {
  const GraphicsPlacement& place = part.place;
  const long dot_x = static_cast<long>(x - part.first_x) * place.dot_width / part.width;
  const long dot_y = static_cast<long>(y) * place.dot_height / height;
  return {place.top + static_cast<int>(dot_y / DOTS_PER_CELL_Y), place.left + static_cast<int>(dot_x / DOTS_PER_CELL_X)};
}

bool in_panel(const FrameLayout& layout, const OverlayText& text) {
  return layout.panel_column && text.glyph_left >= layout.panel.first_x;
}

class Placement {
 public:
  Placement(const FrameLayout& layout, int frame_height, int glyph_size)
      : layout_(layout), height_(frame_height), glyph_size_(glyph_size) {}

  void add(const OverlayText& text, bool move_down) {
    const int middle_row = text.glyph_top + glyph_size_ / 2;
    if (middle_row < 0 || middle_row >= height_ || text.text.empty()) return;
    const FramePart& part = in_panel(layout_, text) ? layout_.panel : layout_.map;
    const int part_right = part.first_x + part.width - 1;
    const Cell first = cell_of_pixel(part, height_, std::clamp(text.glyph_left, part.first_x, part_right), middle_row);
    const int right_col = part.place.left + part.place.columns - 1;
    const int bottom_row = part.place.top + part.place.rows - 1;
    const int length = std::min(static_cast<int>(text.text.size()), right_col - first.col + 1);
    if (length <= 0) return;
    int row = first.row;
    if (move_down) {
      while (row < bottom_row && !free_at(row, first.col, length)) ++row;
      if (!free_at(row, first.col, length)) row = first.row;
    } else if (const auto line = last_line_.find(text.glyph_left); line != last_line_.end()) {
      // The next line of a window's column of lines (a menu, the waiting message) stays
      // below the line before it.
      const int below = text.glyph_top - line->second.glyph_top;
      if (below > 0 && below <= 2 * glyph_size_ && row <= line->second.row)
        row = std::min(bottom_row, line->second.row + 1);
    }
    if (!free_at(row, first.col, length)) drop_texts_at(row, first.col, length);
    last_line_[text.glyph_left] = {text.glyph_top, row};
    for (int col = first.col; col < first.col + length; ++col) taken_.insert({row, col});
    placed_.push_back({row, first.col, text.text.substr(0, static_cast<std::size_t>(length))});
  }
  std::vector<PlacedText> placed() && { return std::move(placed_); }

 private:
  bool free_at(int row, int col, int length) const {
    for (int c = col; c < col + length; ++c)
      if (taken_.count({row, c})) return false;
    return true;
  }
  // Drawn over, as in the frame: the texts it meets go, so that no mix of two shows.
  void drop_texts_at(int row, int col, int length) {
    placed_.erase(std::remove_if(placed_.begin(), placed_.end(),
                                 [&](const PlacedText& old) {
                                   return old.row == row && old.col < col + length &&
                                          col < old.col + static_cast<int>(old.text.size());
                                 }),
                  placed_.end());
    taken_.clear();
    for (const PlacedText& old : placed_)
      for (int c = old.col; c < old.col + static_cast<int>(old.text.size()); ++c) taken_.insert({old.row, c});
  }

  const FrameLayout& layout_;
  int height_;
  int glyph_size_;
  struct Line {
    int glyph_top, row;
  };
  std::map<int, Line> last_line_;  // by first pixel column: the last text placed there
  std::set<std::pair<int, int>> taken_;  // (row, col) holding a character
  std::vector<PlacedText> placed_;
};

}  // namespace

std::vector<PlacedText> place_texts(const FrameLayout& layout, int frame_height, int glyph_size,
                                    const std::vector<OverlayText>& texts) {
  Placement placement(layout, frame_height, glyph_size);
  std::vector<const OverlayText*> panel;
  for (const OverlayText& text : texts) {
    if (in_panel(layout, text))
      panel.push_back(&text);
    else
      placement.add(text, false);
  }
  // Top to bottom, so that a line moved down keeps the order of the lines.
  std::stable_sort(panel.begin(), panel.end(),
                   [](const OverlayText* a, const OverlayText* b) { return a->glyph_top < b->glyph_top; });
  for (const OverlayText* text : panel) placement.add(*text, true);
  return std::move(placement).placed();
}

}  // namespace tty
