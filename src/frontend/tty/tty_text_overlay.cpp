#include "frontend/tty/tty_text_overlay.h"

#include <algorithm>

namespace tty {
namespace {

bool overlaps(const OverlayText& a, int top, int left, int right) {
  const int rows = pal::font_metrics(machine().graphics_font).glyph_size;
  const int a_right = a.glyph_left + a.advance * static_cast<int>(a.text.size()) - 1;
  return a.glyph_top < top + rows && top < a.glyph_top + rows && a.glyph_left <= right && left <= a_right;
}

}  // namespace

void TextOverlay::make_room() {
  auto gone = texts_.begin();
  if (lit_) {
    const GraphicsFont font = machine().graphics_font;
    gone = std::find_if(texts_.begin(), texts_.end(), [&](const OverlayText& text) { return !text_lit(font, text, lit_); });
    if (gone == texts_.end()) gone = texts_.begin();
  }
  texts_.erase(gone);
}

void TextOverlay::note(const pal::TextTrace& trace) {
  if (trace.length <= 0) return;
  const int right = trace.glyph_left + trace.advance * trace.length - 1;
  // Erased, opaque and teletype text clears the cells it covers; text drawn over the
  // frame leaves what it crosses lit (a degree mark over a caption), and only replaces
  // itself drawn again at the same place.
  const bool covers = trace.mode == pal::TEXT_TRACE_TELETYPE || trace.mode == 0 || trace.mode == 2;
  texts_.erase(std::remove_if(texts_.begin(), texts_.end(),
                              [&](const OverlayText& old) {
                                if (!covers)
                                  return old.glyph_top == trace.glyph_top && old.glyph_left == trace.glyph_left;
                                return overlaps(old, trace.glyph_top, trace.glyph_left, right);
                              }),
               texts_.end());
  if (trace.mode == 0) return;  // erased text leaves nothing to show
  // A teletype character next to the run before it extends that run.
  if (trace.mode == pal::TEXT_TRACE_TELETYPE && !texts_.empty()) {
    OverlayText& last = texts_.back();
    if (last.glyph_top == trace.glyph_top && last.advance == trace.advance &&
        last.glyph_left + last.advance * static_cast<int>(last.text.size()) == trace.glyph_left) {
      last.text.append(reinterpret_cast<const char*>(trace.text), static_cast<std::size_t>(trace.length));
      return;
    }
  }
  if (texts_.size() >= MOST_TEXTS) make_room();
  texts_.push_back({trace.glyph_top, trace.glyph_left, trace.advance,
                    std::string(reinterpret_cast<const char*>(trace.text), static_cast<std::size_t>(trace.length))});
}

}  // namespace tty
