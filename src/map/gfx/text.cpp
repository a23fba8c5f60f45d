#include <array>

#include "map/gfx/draw_modes.h"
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
  int glyph_size;   // rows, and columns of a narrow glyph
  int advance;      // pixels
  int cell_top;     // the first glyph's top-left pixel from the given point
  int cell_left;
};

TextLayout text_layout(bool wide_asked) {
  const GraphicsFont font = machine().graphics_font;
  const pal::FontMetrics& metrics = pal::font_metrics(font);
  if (wide_asked && metrics.doubles)
    return {font, true, metrics.glyph_size, 2 * metrics.advance, metrics.top_from_point,
            2 * metrics.left_from_point};
  return {font, false, metrics.glyph_size, metrics.advance, metrics.top_from_point,
          metrics.left_from_point};
}

int cell_width(const TextLayout& layout) {
  return layout.wide ? 2 * layout.glyph_size : layout.glyph_size;
}

void draw_glyph(const TextLayout& layout, std::uint8_t code, int row, int col, int mode,
                const gfx_detail::PixelBounds& bounds, const gfx_detail::FrameLayout& frame) {
  const pal::FontGlyph glyph = pal::font_glyph(layout.font, code);
  if (!glyph.rows) return;  // no glyph: the cell is left as it is
  std::uint16_t rows[16];
  for (int r = 0; r < glyph.size; ++r)
    rows[r] = layout.wide ? DOUBLED_BITS[glyph.rows[r]]
                          : static_cast<std::uint16_t>(glyph.rows[r] << 8);
  gfx_detail::draw_rows(
      {rows, glyph.size, cell_width(layout), row + layout.cell_top, col + layout.cell_left}, mode,
      bounds, frame);
}

// One pixel row of a run of glyphs side by side, cells a whole number of bytes wide, from
// bit `shift` of the row's first byte: each image byte is written once, by the mode's rule,
// from the two cell bytes it straddles.
template <bool Wide, typename Combine>
void write_run_row(const std::uint8_t* const* glyphs, int count, int r, int shift,
                   std::uint8_t* bytes, Combine combine) {
  constexpr auto byte = [](unsigned bits) { return static_cast<std::uint8_t>(bits); };
  unsigned previous = 0;
  int k = 0;
  const auto write = [&](unsigned cell_byte) {
    const std::uint8_t cover = k == 0 ? byte(0xFFu >> shift) : 0xFF;
    bytes[k] = combine(bytes[k], byte((previous << 8 | cell_byte) >> shift), cover);
    ++k;
    previous = cell_byte;
  };
  for (int i = 0; i < count; ++i) {
    const unsigned glyph_row = glyphs[i][r];
    if (Wide) {
      write(DOUBLED_BITS[glyph_row] >> 8);
      write(DOUBLED_BITS[glyph_row] & 0xFFu);
    } else {
      write(glyph_row);
    }
  }
  if (shift > 0) bytes[k] = combine(bytes[k], byte(previous << (8 - shift)), byte(0xFFu << (8 - shift)));
}

// Text whose every cell has a glyph and lies inside the drawable bounds, the cells side
// by side and a whole number of bytes wide (the 8 x 8 font): drawn a pixel row at a time
// across all its characters. The same pixels as drawing each character in turn, since the
// cells do not overlap. False, with nothing drawn, for any other text.
bool draw_unclipped_run(const TextLayout& layout, const std::uint8_t* codes, int length, int row,
                        int col, int mode, const gfx_detail::PixelBounds& bounds,
                        const gfx_detail::FrameLayout& frame) {
  constexpr int MOST_RUN_CHARS = 128;  // more than a screen row holds
  const int width = cell_width(layout);
  const int top = row + layout.cell_top;
  const int left = col + layout.cell_left;
  if (width % 8 != 0 || layout.advance != width || length > MOST_RUN_CHARS || top < bounds.top ||
      top + layout.glyph_size - 1 > bounds.bottom || left < bounds.left ||
      left + length * width - 1 > bounds.right)
    return false;
  const std::uint8_t* glyphs[MOST_RUN_CHARS];
  for (int i = 0; i < length; ++i) {
    const pal::FontGlyph glyph = pal::font_glyph(layout.font, codes[i]);
    if (!glyph.rows || glyph.size != layout.glyph_size) return false;
    glyphs[i] = glyph.rows;
  }
  std::uint8_t* const image = gfx_frame_image();
  gfx_detail::in_mode(mode, [&](auto combine) {
    for (int r = 0; r < layout.glyph_size; ++r) {
      std::uint8_t* bytes = image + frame.row_offsets[top + r] + left / 8;
      if (layout.wide)
        write_run_row<true>(glyphs, length, r, left % 8, bytes, combine);
      else
        write_run_row<false>(glyphs, length, r, left % 8, bytes, combine);
    }
  });
  return true;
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
  // A text wholly outside the bounds sets no pixel: told to the trace, as every text
  // drawn is, and left there (the map draws many labels just beyond its window).
  const int top = row + layout.cell_top;
  const int left = col + layout.cell_left;
  if (top > bounds.bottom || top + layout.glyph_size - 1 < bounds.top || left > bounds.right ||
      left + (length - 1) * layout.advance + cell_width(layout) - 1 < bounds.left)
    return;
  if (draw_unclipped_run(layout, codes, length, row, col, mode, bounds, frame)) return;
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
