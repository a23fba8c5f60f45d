#include <array>

#include "map/gfx/frame.h"
#include "map/gfx/gfx.h"
#include "platform/fonts.h"
#include "platform/profile.h"
#include "platform/text_trace.h"

namespace {

// Each bit of a byte doubled into two adjacent bits: the rows of double-width glyphs.
constexpr std::array<std::uint16_t, 256> DOUBLED_BITS = [] {
  std::array<std::uint16_t, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte)
    for (unsigned bit = 0; bit < 8; ++bit)
      if (byte & (1u << bit)) table[byte] = static_cast<std::uint16_t>(table[byte] | (3u << (2 * bit)));
  return table;
}();

// Where text goes for this machine's font.
struct TextLayout {
  GraphicsFont font;
  bool wide;        // doubled glyphs (the 6 x 6 font has none)
  int advance;      // pixels
  int cell_top;     // the first glyph's top-left pixel from the given point
  int cell_left;
};

TextLayout text_layout(bool wide_asked) {
  const GraphicsFont font = machine().graphics_font;
  const pal::FontMetrics& metrics = pal::font_metrics(font);
  if (wide_asked && metrics.doubles)
    return {font, true, 2 * metrics.advance, metrics.top_from_point, 2 * metrics.left_from_point};
  return {font, false, metrics.advance, metrics.top_from_point, metrics.left_from_point};
}

void draw_glyph(const TextLayout& layout, std::uint8_t code, int row, int col, int mode,
                const gfx_detail::PixelBounds& bounds, const gfx_detail::FrameLayout& frame) {
  const pal::FontGlyph glyph = pal::font_glyph(layout.font, code);
  if (!glyph.rows) return;  // no glyph: the cell is left as it is
  const int width = layout.wide ? 2 * glyph.size : glyph.size;
  const int top = row + layout.cell_top;
  const int left = col + layout.cell_left;
  if (!layout.wide && top >= bounds.top && top + glyph.size - 1 <= bounds.bottom &&
      left >= bounds.left && left + width - 1 <= bounds.right)
    return gfx_detail::draw_unclipped_byte_rows(glyph.rows, glyph.size, width, top, left, mode,
                                                frame);
  std::uint16_t rows[16];
  for (int r = 0; r < glyph.size; ++r)
    rows[r] = layout.wide ? DOUBLED_BITS[glyph.rows[r]]
                          : static_cast<std::uint16_t>(glyph.rows[r] << 8);
  gfx_detail::draw_rows({rows, glyph.size, width, top, left}, mode, bounds, frame);
}

int text_length(const char* text, int max_chars) {
  int length = 0;
  if (text)
    while (length < max_chars && text[length] != '\0') ++length;
  return length;
}

void draw_codes(const std::uint8_t* codes, int length, int row, int col, int mode, bool wide) {
  if (length == 0) return;
  const TextLayout layout = text_layout(wide);
  if (pal::text_trace_wanted())
    pal::trace_text({row, col, mode, codes, length, layout.advance, row + layout.cell_top,
                     col + layout.cell_left});
  const gfx_detail::FrameLayout& frame = gfx_detail::frame_layout();
  const gfx_detail::PixelBounds bounds = gfx_detail::drawable_bounds(frame);
  for (int i = 0; i < length; ++i) {
    const int char_col = col + i * layout.advance;
    if (char_col + layout.cell_left > bounds.right) break;  // this and the rest lie beyond
    draw_glyph(layout, codes[i], row, char_col, mode, bounds, frame);
  }
}

void draw_text(const char* text, int max_chars, int row, int col, int mode, bool wide) {
  draw_codes(reinterpret_cast<const std::uint8_t*>(text), text_length(text, max_chars), row, col,
             mode, wide);
}

// A single character is drawn whatever its code, the terminator's blank glyph included.
void draw_char(char ch, int row, int col, int mode, bool wide) {
  const auto code = static_cast<std::uint8_t>(ch);
  draw_codes(&code, 1, row, col, mode, wide);
}

}  // namespace

void gfx_draw_char(char ch, std::int16_t row, std::int16_t col, std::int16_t mode) {
  draw_char(ch, row, col, mode, false);
}

void gfx_draw_char_wide(char ch, std::int16_t row, std::int16_t col, std::int16_t mode) {
  draw_char(ch, row, col, mode, true);
}

void gfx_draw_text(const char* text, std::int16_t max_chars, std::int16_t row, std::int16_t col,
                   std::int16_t mode) {
  draw_text(text, max_chars, row, col, mode, false);
}

void gfx_draw_text_wide(const char* text, std::int16_t max_chars, std::int16_t row,
                        std::int16_t col, std::int16_t mode) {
  draw_text(text, max_chars, row, col, mode, true);
}
