// The headless transcript's text trace: one line per text drawn into the frame, for every
// text primitive and for the BIOS teletype of a graphics mode.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "frontend/headless/transcript.h"
#include "map/gfx/gfx.h"
#include "platform/profile.h"
#include "platform/text_trace.h"
#include "platform/video.h"

namespace {

Transcript* listening = nullptr;
void forward(const pal::TextTrace& trace) { listening->trace(trace); }

// Runs `draw` with a transcript listening and returns what it wrote.
template <typename Draw>
std::string traced_lines(const MachineProfile& profile, Draw draw) {
  set_machine(profile);
  pal::video_set_mode(profile.graphics_mode);
  std::FILE* out = std::tmpfile();
  {
    Transcript transcript(out, FrameOutput{});
    listening = &transcript;
    pal::set_text_trace_listener(forward);
    draw();
    transcript.snap();
    pal::set_text_trace_listener(nullptr);
  }
  std::rewind(out);
  std::string text;
  for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
  std::fclose(out);
  set_machine(machine_profile_100);
  return text.substr(0, text.find("=== snap"));
}

void print(const char* text) {
  for (; *text; ++text) pal::video_teletype(static_cast<std::uint8_t>(*text));
}

TEST(TraceText, EveryTextPrimitiveAddsOneLine) {
  const std::string lines = traced_lines(machine_profile_100, [] {
    gfx_draw_text("GS 120\xff", 12, 190, 450, GFX_OPAQUE);
    gfx_draw_text_wide("WIDE", 2, 20, 30, GFX_DRAW);
    gfx_draw_char('"', 5, 6, GFX_ERASE);
    gfx_draw_char_wide('\\', 7, 8, GFX_DRAW);
    gfx_draw_text("", 5, 1, 1, GFX_DRAW);  // nothing drawn, nothing traced
  });
  EXPECT_EQ(lines,
            "text 190 450 2 \"GS 120\u00a0\"\n"
            "text 20 30 1 \"WI\"\n"
            "text 5 6 0 \"\\\"\"\n"
            "text 7 8 1 \"\\\\\"\n");
}

TEST(TraceText, TeletypeTextIsOneLinePerRunOnARow) {
  const std::string lines = traced_lines(machine_profile_100, [] {
    pal::video_set_cursor(12, 30);
    print("INITIALIZING...\r\nWAIT");
    gfx_draw_char('X', 100, 100, GFX_DRAW);
    pal::video_set_cursor(0, 0);
    print("A");
  });
  EXPECT_EQ(lines,
            "text 100 244 2 \"INITIALIZING...\"\n"
            "text 108 4 2 \"WAIT\"\n"
            "text 100 100 1 \"X\"\n"
            "text 4 4 2 \"A\"\n");
}

TEST(TraceText, ThePalmtop95TracesItsOwnCells) {
  const std::string lines = traced_lines(machine_profile_95, [] {
    pal::video_set_cursor(1, 2);
    print("OK");
    gfx_draw_text("HI", 2, 10, 20, GFX_DRAW);
  });
  EXPECT_EQ(lines, "text 8 12 2 \"OK\"\ntext 10 20 1 \"HI\"\n");
}

TEST(TraceText, TextModesAreNotTraced) {
  const std::string lines = traced_lines(machine_profile_100, [] {
    pal::video_set_mode(7);
    print("MENU");
  });
  EXPECT_EQ(lines, "");
}

}  // namespace
