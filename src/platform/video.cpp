#include "platform/video.h"

#include <algorithm>
#include <vector>

#include "platform/profile.h"

namespace pal {
namespace {

constexpr int MAX_ROWS = 25;
constexpr int MAX_COLS = 80;

struct VideoState {
  std::uint16_t mode = 3;
  int columns = 80;
  int rows = 25;
  int cursor_row = 0;
  int cursor_col = 0;
  std::uint8_t cursor_start = 6;
  std::uint8_t cursor_end = 7;
  TextCell cells[MAX_ROWS][MAX_COLS] = {};
  std::vector<std::uint8_t> memory = std::vector<std::uint8_t>(16384, 0);
  std::uint64_t generation = 0;
};

VideoState& state() {
  static VideoState video;
  return video;
}

bool is_graphics_mode(std::uint16_t mode) { return mode >= 4 && mode <= 6; }

void geometry_of_mode(std::uint16_t mode, int& columns, int& rows) {
  const MachineProfile& profile = machine();
  if (is_graphics_mode(mode)) {
    columns = profile.gfx_width / 8;
    rows = profile.gfx_height / 8;
    return;
  }
  if (profile.small_text_screen) {
    columns = 40;
    rows = 16;
    return;
  }
  columns = (mode == 0 || mode == 1) ? 40 : 80;
  rows = 25;
}

void clear_cells(VideoState& v) {
  for (auto& row : v.cells)
    for (auto& cell : row) cell = {' ', ATTR_NORMAL};
}

void scroll_up(VideoState& v) {
  for (int r = 1; r < v.rows; ++r)
    std::copy(v.cells[r], v.cells[r] + v.columns, v.cells[r - 1]);
  std::fill(v.cells[v.rows - 1], v.cells[v.rows - 1] + v.columns, TextCell{' ', ATTR_NORMAL});
}

}  // namespace

void video_set_mode(std::uint16_t mode) {
  VideoState& v = state();
  v.mode = mode;
  geometry_of_mode(mode, v.columns, v.rows);
  v.cursor_row = 0;
  v.cursor_col = 0;
  v.cursor_start = 6;
  v.cursor_end = 7;
  clear_cells(v);
  v.memory.assign(static_cast<std::size_t>(machine().video_bytes), 0);
  ++v.generation;
}

void video_get_state(std::uint16_t& mode, std::uint16_t& columns, std::uint16_t& page) {
  mode = state().mode;
  columns = static_cast<std::uint16_t>(state().columns);
  page = 0;
}

std::uint16_t video_mode() { return state().mode; }
bool video_is_graphics() { return is_graphics_mode(state().mode); }
int video_columns() { return state().columns; }
int video_rows() { return state().rows; }

void video_set_cursor_shape(std::uint8_t start_line, std::uint8_t end_line) {
  state().cursor_start = start_line;
  state().cursor_end = end_line;
  ++state().generation;
}

bool video_cursor_visible() { return (state().cursor_start & 0x20) == 0; }

void video_set_cursor(int row, int col) {
  VideoState& v = state();
  v.cursor_row = std::clamp(row, 0, MAX_ROWS - 1);
  v.cursor_col = std::clamp(col, 0, MAX_COLS - 1);
  ++v.generation;
}

void video_get_cursor(int& row, int& col) {
  row = state().cursor_row;
  col = state().cursor_col;
}

void video_write_char_attr(std::uint8_t ch, std::uint8_t attr, int count) {
  VideoState& v = state();
  // Like the BIOS, the run continues on the following rows and stops at the screen's end.
  int index = v.cursor_row * v.columns + v.cursor_col;
  const int end = v.rows * v.columns;
  for (int i = 0; i < count && index < end; ++i, ++index)
    v.cells[index / v.columns][index % v.columns] = {ch, attr};
  ++v.generation;
}

void video_teletype(std::uint8_t ch) {
  VideoState& v = state();
  switch (ch) {
    case '\r':
      v.cursor_col = 0;
      break;
    case '\n':
      ++v.cursor_row;
      break;
    case '\b':
      if (v.cursor_col > 0) --v.cursor_col;
      break;
    case '\a':
      break;
    default:
      if (v.cursor_row < v.rows && v.cursor_col < v.columns) {
        // The attribute of the cell is kept, as the BIOS does in text modes.
        v.cells[v.cursor_row][v.cursor_col].ch = ch;
      }
      if (++v.cursor_col >= v.columns) {
        v.cursor_col = 0;
        ++v.cursor_row;
      }
  }
  if (v.cursor_row >= v.rows) {
    scroll_up(v);
    v.cursor_row = v.rows - 1;
  }
  ++v.generation;
}

TextCell video_cell(int row, int col) {
  const VideoState& v = state();
  if (row < 0 || col < 0 || row >= v.rows || col >= v.columns) return {' ', ATTR_NORMAL};
  return v.cells[row][col];
}

std::uint8_t* video_memory() { return state().memory.data(); }
int video_memory_size() { return static_cast<int>(state().memory.size()); }

bool video_pixel(int x, int y) {
  const MachineProfile& profile = machine();
  if (x < 0 || y < 0 || x >= profile.gfx_width || y >= profile.gfx_height) return false;
  const int bytes_per_row = profile.gfx_width / 8;
  std::size_t offset;
  if (profile.video_layout == VideoLayout::cga_interlaced)
    offset = static_cast<std::size_t>((y & 1) * 0x2000 + (y >> 1) * bytes_per_row + x / 8);
  else
    offset = static_cast<std::size_t>(y * bytes_per_row + x / 8);
  const auto& memory = state().memory;
  if (offset >= memory.size()) return false;
  return (memory[offset] >> (7 - x % 8)) & 1;
}

std::uint64_t video_generation() { return state().generation; }
void video_memory_touched() { ++state().generation; }

}  // namespace pal
