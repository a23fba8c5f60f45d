#include "platform/text_region.h"

#include <vector>

#include "platform/cp437.h"
#include "platform/video.h"

namespace pal {

std::string text_left_on_screen() {
  if (video_is_graphics()) return {};
  std::vector<std::string> rows;
  std::size_t used_rows = 0;
  for (int row = 0; row < SHOWN_TEXT_ROWS; ++row) {
    std::string line;
    std::size_t used_bytes = 0;
    for (int col = 0; col < SHOWN_TEXT_COLUMNS; ++col) {
      const char32_t code = cp437_to_unicode(video_cell(row, col).ch);
      append_utf8(line, code);
      if (code != U' ' && code != U'\u00A0') used_bytes = line.size();
    }
    line.resize(used_bytes);
    if (!line.empty()) used_rows = rows.size() + 1;
    rows.push_back(line);
  }
  std::string text;
  for (std::size_t i = 0; i < used_rows; ++i) text += rows[i] + "\n";
  return text;
}

}  // namespace pal
