// The text drawn into the graphics frame, kept from the text trace, so that a terminal
// too small to show the glyphs as pixels can still show the text at its place. A text is
// shown only while its glyphs are still lit on the screen: text erased or drawn over by
// other text goes away with it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "platform/profile.h"
#include "platform/text_trace.h"

namespace tty {

struct OverlayText {
  int glyph_top;   // the first glyph's top-left pixel
  int glyph_left;
  int advance;     // pixels from one glyph to the next
  std::string text;  // code page 437
};

class TextOverlay {
 public:
  // A text drawn (or erased, mode 0) into the frame; it replaces the texts it covers.
  void note(const pal::TextTrace& trace);
  void clear() { texts_.clear(); }
  // The texts whose every glyph pixel is lit; `lit(x, y)` reads the screen.
  template <typename Lit>
  std::vector<OverlayText> visible(GraphicsFont font, Lit lit) const;

 private:
  static constexpr std::size_t MOST_TEXTS = 512;
  std::vector<OverlayText> texts_;
};

// Does every pixel of code's glyph stand lit with its top-left at (top, left)?
template <typename Lit>
bool glyph_lit(GraphicsFont font, std::uint8_t code, int top, int left, bool wide, Lit lit) {
  const pal::FontGlyph glyph = pal::font_glyph(font, code);
  if (!glyph.rows) return true;  // nothing was drawn for it
  const int scale = wide ? 2 : 1;
  for (int r = 0; r < glyph.size; ++r)
    for (int c = 0; c < glyph.size; ++c)
      if (((glyph.rows[r] >> (7 - c)) & 1) &&
          !(lit(left + c * scale, top + r) && lit(left + c * scale + scale - 1, top + r)))
        return false;
  return true;
}

template <typename Lit>
std::vector<OverlayText> TextOverlay::visible(GraphicsFont font, Lit lit) const {
  std::vector<OverlayText> shown;
  const int glyph_size = pal::font_metrics(font).glyph_size;
  for (const OverlayText& text : texts_) {
    const bool wide = text.advance == 2 * glyph_size;
    bool all_lit = true;
    for (std::size_t i = 0; i < text.text.size() && all_lit; ++i)
      all_lit = glyph_lit(font, static_cast<std::uint8_t>(text.text[i]), text.glyph_top,
                          text.glyph_left + static_cast<int>(i) * text.advance, wide, lit);
    if (all_lit) shown.push_back(text);
  }
  return shown;
}

}  // namespace tty
