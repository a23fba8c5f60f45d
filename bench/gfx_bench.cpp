// The graphics primitives per call, presenting, one PNG frame, and a busy map frame:
// clear, 200 symbols, 100 lines, 10 arcs, 40 labels, present.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "frontend/headless/frame_image.h"
#include "map/gfx/gfx.h"
#include "platform/profile.h"
#include "platform/video.h"

namespace {

using i16 = std::int16_t;
i16 n(int value) { return static_cast<i16>(value); }

const Bitmap* const SYMBOLS[] = {&SYM_DOT,          &SYM_CROSS,          &SYM_HEXAGON,      &SYM_FRAMED_HEXAGON,
                                 &SYM_TWIN,         &SYM_DIAMOND,        &SYM_FRAMED_CHEQUER, &SYM_DIAMOND_RING,
                                 &SYM_CIRCLE,       &SYM_TEE,            &SYM_TRIANGLE_UP,  &SYM_AIRPLANE,
                                 &SYM_TRIANGLE_DOWN};
const char* const SYMBOL_NAMES[] = {"DOT",     "CROSS",  "HEXAGON", "FRAMED_HEXAGON", "TWIN",
                                    "DIAMOND", "FRAMED_CHEQUER", "DIAMOND_RING", "CIRCLE", "TEE",
                                    "TRIANGLE_UP", "AIRPLANE", "TRIANGLE_DOWN"};

void on_map_screen() {
  set_machine(machine_profile_100);
  pal::video_set_mode(6);
  std::memset(gfx_frame_image(), 0, 16384);
  gfx_set_clip(gfx_map_window());
  gfx_aspect_ratio = machine().default_aspect_ratio;
}

// A simple repeatable sequence for positions across the map window.
struct Scatter {
  unsigned state = 12345;
  int next(int low, int high) {
    state = state * 1103515245u + 12345u;
    return low + static_cast<int>((state >> 8) % static_cast<unsigned>(high - low + 1));
  }
};

void BM_LineAcrossTheMapWindow(benchmark::State& state) {
  on_map_screen();
  for (auto _ : state) gfx_line(1, 1, 198, 399, GFX_DRAW);
}
BENCHMARK(BM_LineAcrossTheMapWindow);

void BM_LineCutAtTheMapWindow(benchmark::State& state) {
  on_map_screen();
  for (auto _ : state) gfx_line(-150, -300, 350, 700, GFX_DRAW);
}
BENCHMARK(BM_LineCutAtTheMapWindow);

void BM_ArcRangeCircle100(benchmark::State& state) {
  on_map_screen();
  for (auto _ : state) gfx_arc(100, 200, 100, 0.0, 0.0, 0.0);
}
BENCHMARK(BM_ArcRangeCircle100);

void BM_ArcHalf100(benchmark::State& state) {
  on_map_screen();
  for (auto _ : state) gfx_arc(100, 200, 100, 270.0, 90.0, 30.0);
}
BENCHMARK(BM_ArcHalf100);

void BM_DrawBitmap(benchmark::State& state) {
  on_map_screen();
  const Bitmap& symbol = *SYMBOLS[state.range(0)];
  state.SetLabel(SYMBOL_NAMES[state.range(0)]);
  for (auto _ : state) gfx_draw_bitmap(symbol, 100, 203, GFX_DRAW);
}
BENCHMARK(BM_DrawBitmap)->DenseRange(0, 12);

void BM_DrawText10(benchmark::State& state) {
  on_map_screen();
  for (auto _ : state) gfx_draw_text("KBOS 121.9", 10, 100, 203, GFX_OPAQUE);
}
BENCHMARK(BM_DrawText10);

void BM_Present(benchmark::State& state) {
  on_map_screen();
  for (auto _ : state) gfx_present();
}
BENCHMARK(BM_Present);

void BM_PresentPanelRect(benchmark::State& state) {
  on_map_screen();
  for (auto _ : state) gfx_present_rect(20, 403, 60, 637);
}
BENCHMARK(BM_PresentPanelRect);

void draw_busy_frame() {
  Scatter scatter;
  gfx_set_clip(gfx_full_screen());
  gfx_clear_rect(0, 0, 199, 639);
  gfx_set_clip(gfx_map_window());
  for (int i = 0; i < 200; ++i)
    gfx_draw_bitmap(*SYMBOLS[i % 13], n(scatter.next(-5, 205)), n(scatter.next(-5, 405)), GFX_DRAW);
  for (int i = 0; i < 100; ++i)
    gfx_line(n(scatter.next(-100, 300)), n(scatter.next(-100, 500)), n(scatter.next(-100, 300)),
             n(scatter.next(-100, 500)), GFX_DRAW);
  for (int i = 0; i < 10; ++i) gfx_arc(100, 200, n(10 * (i + 1)), 0.0, 0.0, 0.0);
  for (int i = 0; i < 40; ++i) gfx_draw_text("BOS", 3, n(scatter.next(0, 199)), n(scatter.next(0, 399)), GFX_OPAQUE);
  gfx_present();
}

void BM_BusyFrame(benchmark::State& state) {
  on_map_screen();
  for (auto _ : state) draw_busy_frame();
}
BENCHMARK(BM_BusyFrame);

void BM_PngFrame(benchmark::State& state) {
  on_map_screen();
  draw_busy_frame();
  const std::string path = "/tmp/corvane-bench-frame.png";
  for (auto _ : state)
    if (!write_frame_png(path)) state.SkipWithError("cannot write the frame");
  std::remove(path.c_str());
}
BENCHMARK(BM_PngFrame);

}  // namespace

BENCHMARK_MAIN();
