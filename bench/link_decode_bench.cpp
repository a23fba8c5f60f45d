// The receiver link's decoding, from bytes in the ring to a NavFix, fed as fast as it
// takes them, and one navigation update per fix. The streams are the bench's captures of
// five kinds of receiver (bench/captures/): each second of one, cut where its fix is
// complete, is put into the ring behind ring_head as the receive interrupt would, and
// then decoded. "Mix" takes a second of each capture in turn.
//
// gpsdecode on the same bytes, in the same run: bench/decode_vs_gpsdecode.
#include <benchmark/benchmark.h>

#include "app/program_state.h"
#include "app/settings.h"
#include "capture_groups.h"
#include "link/nav_fix.h"
#include "link/serial.h"
#include "map/keyboard_handler.h"
#include "nav/nav_state.h"
#include "nav/nav_update.h"

namespace {

struct Setup {
  StillHost host;
  std::vector<Capture> captures = bench_captures();
  Setup() {
    pal::set_host(&host);
    serial_start();
  }
  ~Setup() {
    serial_stop();
    pal::set_host(nullptr);
  }
};

// Capture `index`, or every capture in turn when index is the count of captures.
void ring_to_nav_fix(benchmark::State& state, bool update) {
  Setup setup;
  const std::size_t which = static_cast<std::size_t>(state.range(0));
  const bool mix = which >= setup.captures.size();
  if (update) {
    op_mode = NAV;
    // Airborne and staying so: no event writes the settings file.
    settings.takeoff_state = 3;
    settings.landing_state = 0;
    hook_keyboard();
  }
  std::size_t capture = mix ? 0 : which, second = 0;
  std::int64_t sentences = 0, bytes = 0;
  NavFix fix{};
  for (auto _ : state) {
    const Capture& c = setup.captures[capture];
    const Group& group = c.groups[second % c.groups.size()];
    settings.nav_interface = c.interface;
    put_in_ring(group.bytes);
    if (update) {
      nav_state.fix_time = 0;
      nav_update();
      benchmark::DoNotOptimize(nav_state);
    } else {
      fix.fix_time = 0;
      get_nav_fix(fix);
      benchmark::DoNotOptimize(fix);
    }
    sentences += group.sentences;
    bytes += static_cast<std::int64_t>(group.bytes.size());
    if (mix) {
      if (++capture == setup.captures.size()) {
        capture = 0;
        ++second;
      }
    } else {
      ++second;
    }
  }
  if (update) unhook_keyboard();
  state.SetLabel(mix ? "mix" : setup.captures[which].name);
  state.SetBytesProcessed(bytes);
  state.counters["sentences/s"] = benchmark::Counter(static_cast<double>(sentences), benchmark::Counter::kIsRate);
  state.counters["fixes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RingToNavFix(benchmark::State& state) { ring_to_nav_fix(state, false); }
void BM_NavUpdatePerFix(benchmark::State& state) { ring_to_nav_fix(state, true); }

// One run per capture, and the mix last.
void per_capture(benchmark::internal::Benchmark* b) {
  const std::size_t count = bench_captures().size();
  for (std::size_t i = 0; i <= count; ++i) b->Arg(static_cast<int>(i));
}

BENCHMARK(BM_RingToNavFix)->Apply(per_capture);
BENCHMARK(BM_NavUpdatePerFix)->Apply(per_capture);

// How decoding grows with the capture: N seconds of the mix (a second of each capture in
// turn, over and over) decoded from the first byte to the last fix.
void BM_DecodeCaptureOfSeconds(benchmark::State& state) {
  Setup setup;
  const auto seconds = static_cast<std::size_t>(state.range(0));
  const std::size_t kinds = setup.captures.size();
  const auto group_at = [&](std::size_t s) -> const Group& {
    const Capture& c = setup.captures[s % kinds];
    return c.groups[(s / kinds) % c.groups.size()];
  };
  NavFix fix{};
  for (auto _ : state) {
    for (std::size_t s = 0; s < seconds; ++s) {
      settings.nav_interface = setup.captures[s % kinds].interface;
      put_in_ring(group_at(s).bytes);
      fix.fix_time = 0;
      get_nav_fix(fix);
    }
    benchmark::DoNotOptimize(fix);
  }
  std::size_t bytes = 0;
  for (std::size_t s = 0; s < seconds; ++s) bytes += group_at(s).bytes.size();
  state.counters["capture_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DecodeCaptureOfSeconds)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
