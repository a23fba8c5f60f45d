// Reading a font drawn as a sheet of glyphs ("#" a lit pixel, "." a dark one) into glyph
// rows at compile time, so that the fonts stay readable as pictures in their sources.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace pal::font_sheet {

// The sheet holds bands of glyphs_per_band glyphs side by side; each band is glyph_rows
// lines, each line the glyphs' rows one after another. Any character other than "#" and
// "." (spaces between glyphs) is skipped. Row bytes have bit 7 as the leftmost pixel.
template <std::size_t glyph_count, std::size_t glyph_rows, std::size_t glyph_columns,
          std::size_t glyphs_per_band, std::size_t sheet_size>
constexpr std::array<std::uint8_t, glyph_count * glyph_rows> parse(const char (&sheet)[sheet_size]) {
  std::array<std::uint8_t, glyph_count * glyph_rows> rows{};
  std::size_t pixel = 0;
  for (char c : sheet) {
    if (c != '#' && c != '.') continue;
    const std::size_t per_line = glyphs_per_band * glyph_columns;
    const std::size_t band = pixel / (per_line * glyph_rows);
    const std::size_t line = pixel / per_line % glyph_rows;
    const std::size_t glyph = band * glyphs_per_band + pixel % per_line / glyph_columns;
    const std::size_t column = pixel % glyph_columns;
    if (glyph < glyph_count && c == '#')
      rows[glyph * glyph_rows + line] |= static_cast<std::uint8_t>(0x80u >> column);
    ++pixel;
  }
  // A sheet with a pixel too many or too few does not compile.
  if (pixel != glyph_count * glyph_rows * glyph_columns) throw "font sheet has the wrong size";
  return rows;
}

}  // namespace pal::font_sheet
