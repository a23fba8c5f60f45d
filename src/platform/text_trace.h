// Text drawn into a graphics frame, told to whoever listens (the headless transcript's
// --trace-text, the terminal's overlay of readable text), so that text drawn as pixels can
// be read back without reading pixels.
#pragma once
#include <cstdint>

namespace pal {

struct TextTrace {
  int row;                    // the point the text was drawn at, in pixels
  int col;
  int mode;                   // the draw mode, or TEXT_TRACE_TELETYPE
  const std::uint8_t* text;   // code page 437, `length` codes
  int length;
  int advance;                // pixels from one character to the next
  int glyph_top;              // the top-left pixel of the first character's cell
  int glyph_left;
};

// The mode of text printed by the BIOS teletype in a graphics mode.
constexpr int TEXT_TRACE_TELETYPE = -1;

using TextTraceListener = void (*)(const TextTrace& trace);

// One listener at a time; nullptr stops the trace.
void set_text_trace_listener(TextTraceListener listener);
bool text_trace_wanted();
void trace_text(const TextTrace& trace);

}  // namespace pal
