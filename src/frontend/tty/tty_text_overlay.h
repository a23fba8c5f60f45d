// The text drawn into the graphics frame, kept from the text trace, so that the terminal
// can show it as characters at its place, which braille dots of its glyphs are not. A
// text is shown only while its glyphs are still lit on the screen: text erased or drawn
// over by other text goes away with it.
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

// Is pixel (x, y) of the screen lit?
using PixelLit = bool (*)(int x, int y);

class TextOverlay {
 public:
  // `lit` reads the screen when the overlay is full: the oldest text no longer shown makes
  // room first, so that text drawn once (the panel's captions) outlasts the map's labels
  // redrawn elsewhere every frame.
  explicit TextOverlay(PixelLit lit = nullptr) : lit_(lit) {}
  // A text drawn (or erased, mode 0) into the frame; erased, opaque and teletype text
  // replaces the texts it covers, other text only itself at the same place.
  void note(const pal::TextTrace& trace);
  void clear() { texts_.clear(); }
  // The texts whose every glyph pixel is lit; `lit(x, y)` reads the screen.
  template <typename Lit>
  std::vector<OverlayText> visible(GraphicsFont font, Lit lit) const;

 private:
  static constexpr std::size_t MOST_TEXTS = 512;
  void make_room();
  PixelLit lit_;
  std::vector<OverlayText> texts_;
};

// Does code's glyph stand on the screen with its top-left at (top, left): every pixel of
// it lit, and some pixel of its cell dark (in a lit block it cannot be seen)?
template <typename Lit>
bool glyph_lit(GraphicsFont font, std::uint8_t code, int top, int left, bool wide, Lit lit) {
  const pal::FontGlyph glyph = pal::font_glyph(font, code);
  if (!glyph.rows) return true;  // nothing was drawn for it
  const int scale = wide ? 2 : 1;
  bool some_dark = false;
  for (int r = 0; r < glyph.size; ++r)
    for (int c = 0; c < glyph.size; ++c) {
      const bool shown = lit(left + c * scale, top + r) && lit(left + c * scale + scale - 1, top + r);
      if (((glyph.rows[r] >> (7 - c)) & 1) && !shown) return false;
      some_dark = some_dark || !shown;
    }
  return some_dark;
}

// Does every glyph of the text stand lit?
template <typename Lit>
bool text_lit(GraphicsFont font, const OverlayText& text, Lit lit) {
  const bool wide = text.advance == 2 * pal::font_metrics(font).glyph_size;
  for (std::size_t i = 0; i < text.text.size(); ++i)
    if (!glyph_lit(font, static_cast<std::uint8_t>(text.text[i]), text.glyph_top,
                   text.glyph_left + static_cast<int>(i) * text.advance, wide, lit))
      return false;
  return true;
}

template <typename Lit>
std::vector<OverlayText> TextOverlay::visible(GraphicsFont font, Lit lit) const {
  std::vector<OverlayText> shown;
  for (const OverlayText& text : texts_)
    if (text_lit(font, text, lit)) shown.push_back(text);
  return shown;
}

}  // namespace tty
