#include "platform/video.h"

#include <algorithm>
#include <cstring>

#include "platform/fonts.h"
#include "platform/profile.h"
#include "platform/text_trace.h"
#include "platform/video_layout.h"

namespace pal {
namespace {

constexpr int MAX_ROWS = 25;
constexpr int MAX_COLS = 80;
constexpr int LARGEST_VIDEO_BYTES = 16384;
// Text in a graphics mode stands in cells 8 pixels high and as wide as the font's advance.
constexpr int GRAPHICS_TEXT_CELL_HEIGHT = 8;

struct VideoState {
  std::uint16_t mode = 3;
  int columns = 80;
  int rows = 25;
  int cursor_row = 0;
  int cursor_col = 0;
  std::uint8_t cursor_start = 6;
  std::uint8_t cursor_end = 7;
  TextCell cells[MAX_ROWS][MAX_COLS] = {};
  std::uint8_t memory[LARGEST_VIDEO_BYTES] = {};
  int memory_bytes = LARGEST_VIDEO_BYTES;  // the mode's part of it
  // Video memory may hold lit pixels: someone asked for it or text was drawn into it.
  // Setting a mode clears it only then, so text screens cost no 16 KiB clear.
  bool memory_written = false;
  // Teletype text stands in the cells of a graphics mode: a present has cells to cover.
  bool graphics_cells_written = false;
  std::uint64_t generation = 0;
};

// Constant-initialised, so that every call reaches it without a start-up check.
constinit VideoState video_state;
VideoState& state() { return video_state; }

// The CGA graphics modes and the 95LX's mode 20h.
bool is_graphics_mode(std::uint16_t mode) { return (mode >= 4 && mode <= 6) || mode == 0x20; }

void geometry_of_mode(std::uint16_t mode, int& columns, int& rows) {
  const MachineProfile& profile = machine();
  if (is_graphics_mode(mode)) {
    columns = profile.gfx_width / font_metrics(profile.graphics_font).advance;
    rows = profile.gfx_height / GRAPHICS_TEXT_CELL_HEIGHT;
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

// The cells the mode shows; cells beyond them are never read or written in this mode.
void clear_cells(VideoState& v) {
  for (int r = 0; r < v.rows; ++r) std::fill(v.cells[r], v.cells[r] + v.columns, TextCell{' ', ATTR_NORMAL});
}

void scroll_up(VideoState& v) {
  for (int r = 1; r < v.rows; ++r)
    std::copy(v.cells[r], v.cells[r] + v.columns, v.cells[r - 1]);
  std::fill(v.cells[v.rows - 1], v.cells[v.rows - 1] + v.columns, TextCell{' ', ATTR_NORMAL});
}

// In a graphics mode the screen scrolls by one text row of pixels.
void scroll_pixels_up(VideoState& v) {
  const VideoGeometry geometry = video_geometry(machine());
  const auto row_bytes = static_cast<std::size_t>(geometry.bytes_per_row);
  for (int y = 0; y < geometry.height; ++y) {
    std::uint8_t* target = v.memory + video_row_offset(geometry, y);
    const int source_y = y + GRAPHICS_TEXT_CELL_HEIGHT;
    if (source_y < geometry.height)
      std::memcpy(target, v.memory + video_row_offset(geometry, source_y), row_bytes);
    else
      std::memset(target, 0, row_bytes);
  }
}

void set_memory_pixel(VideoState& v, const VideoGeometry& geometry, int y, int x, bool lit) {
  std::uint8_t& byte = v.memory[static_cast<std::size_t>(video_row_offset(geometry, y) + x / 8)];
  const auto bit = static_cast<std::uint8_t>(0x80u >> (x % 8));
  byte = static_cast<std::uint8_t>(lit ? byte | bit : byte & ~bit);
}

// The BIOS draws teletype text of a graphics mode straight into video memory: the cell is
// replaced by the glyph, a code without one leaves it blank.
void draw_graphics_cell(VideoState& v, std::uint8_t ch) {
  const MachineProfile& profile = machine();
  const VideoGeometry geometry = video_geometry(profile);
  const FontMetrics& metrics = font_metrics(profile.graphics_font);
  const FontGlyph glyph = font_glyph(profile.graphics_font, ch);
  const int cell_top = v.cursor_row * GRAPHICS_TEXT_CELL_HEIGHT;
  const int cell_left = v.cursor_col * metrics.advance;
  // Glyphs smaller than the cell stand one pixel in from its top and left.
  const int glyph_offset = (GRAPHICS_TEXT_CELL_HEIGHT - metrics.glyph_size) / 2;
  for (int r = 0; r < GRAPHICS_TEXT_CELL_HEIGHT; ++r) {
    const int y = cell_top + r;
    if (y >= geometry.height) break;
    const int glyph_row = r - glyph_offset;
    const std::uint8_t bits =
        glyph.rows && glyph_row >= 0 && glyph_row < metrics.glyph_size ? glyph.rows[glyph_row] : 0;
    for (int c = 0; c < metrics.advance && cell_left + c < geometry.width; ++c) {
      const int glyph_col = c - glyph_offset;
      set_memory_pixel(v, geometry, y, cell_left + c, glyph_col >= 0 && ((bits << glyph_col) & 0x80));
    }
  }
  v.memory_written = true;
  v.graphics_cells_written = true;
  if (text_trace_wanted()) {
    const int glyph_top = cell_top + glyph_offset;
    const int glyph_left = cell_left + glyph_offset;
    trace_text({glyph_top - metrics.top_from_point, glyph_left - metrics.left_from_point,
                TEXT_TRACE_TELETYPE, &ch, 1, metrics.advance, glyph_top, glyph_left});
  }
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
  v.graphics_cells_written = false;
  const auto bytes = static_cast<std::size_t>(std::min(machine().video_bytes, LARGEST_VIDEO_BYTES));
  if (v.memory_written || static_cast<std::size_t>(v.memory_bytes) != bytes)
    std::memset(v.memory, 0, sizeof v.memory);
  v.memory_bytes = static_cast<int>(bytes);
  v.memory_written = false;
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
  int row = v.cursor_row + v.cursor_col / v.columns;
  int col = v.cursor_col % v.columns;
  for (int i = 0; i < count && row < v.rows; ++i) {
    v.cells[row][col] = {ch, attr};
    if (++col == v.columns) col = 0, ++row;
  }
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
        if (is_graphics_mode(v.mode)) draw_graphics_cell(v, ch);
      }
      if (++v.cursor_col >= v.columns) {
        v.cursor_col = 0;
        ++v.cursor_row;
      }
  }
  if (v.cursor_row >= v.rows) {
    scroll_up(v);
    if (is_graphics_mode(v.mode)) scroll_pixels_up(v);
    v.cursor_row = v.rows - 1;
  }
  ++v.generation;
}

TextCell video_cell(int row, int col) {
  const VideoState& v = state();
  if (row < 0 || col < 0 || row >= v.rows || col >= v.columns) return {' ', ATTR_NORMAL};
  return v.cells[row][col];
}

std::uint8_t* video_memory() {
  state().memory_written = true;
  return state().memory;
}
const std::uint8_t* video_memory_bytes() { return state().memory; }
int video_memory_size() { return state().memory_bytes; }

bool video_pixel(int x, int y) {
  const VideoGeometry geometry = video_geometry(machine());
  if (x < 0 || y < 0 || x >= geometry.width || y >= geometry.height) return false;
  const auto offset = static_cast<std::size_t>(video_row_offset(geometry, y) + x / 8);
  const VideoState& v = state();
  if (offset >= static_cast<std::size_t>(v.memory_bytes)) return false;
  const std::uint8_t* memory = v.memory;
  return (memory[offset] >> (7 - x % 8)) & 1;
}

std::uint64_t video_generation() { return state().generation; }
void video_memory_touched() { ++state().generation; }

void video_memory_rewritten(int top, int left, int bottom, int right) {
  VideoState& v = state();
  ++v.generation;
  if (!v.graphics_cells_written || !is_graphics_mode(v.mode) || top > bottom || left > right) return;
  const int advance = font_metrics(machine().graphics_font).advance;
  const int first_row = std::max(top, 0) / GRAPHICS_TEXT_CELL_HEIGHT;
  const int last_row = std::min(bottom / GRAPHICS_TEXT_CELL_HEIGHT, v.rows - 1);
  const int first_col = std::max(left, 0) / advance;
  const int last_col = std::min(right / advance, v.columns - 1);
  for (int row = first_row; row <= last_row; ++row)
    for (int col = first_col; col <= last_col; ++col) v.cells[row][col] = {' ', ATTR_NORMAL};
  if (first_row == 0 && first_col == 0 && last_row == v.rows - 1 && last_col == v.columns - 1)
    v.graphics_cells_written = false;
}

}  // namespace pal
