// The receiver link's decoding, from bytes in the ring to a NavFix, fed as fast as it
// takes them, and one navigation update per fix. The stream is the GPS-1 test capture:
// each second of it (GGA, GSA and RMC) is put into the ring behind ring_head, as the
// receive interrupt would, and then decoded.
//
// Compare with gpsd's own decoder on the same sentences:
//   grep '^\$' tests/fixtures/captures/gps1_rmc_flight.nmea > /tmp/one.nmea
//   for i in $(seq 3000); do cat /tmp/one.nmea; done > /tmp/many.nmea
//   time gpsdecode < /tmp/many.nmea > /dev/null      (36 sentences per copy)
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "app/settings.h"
#include "link/nav_fix.h"
#include "link/serial.h"
#include "map/keyboard_handler.h"
#include "nav/nav_state.h"
#include "platform/host.h"

namespace {

// Virtual time that never moves: nothing times out, nothing waits.
class StillHost : public pal::Host {
 public:
  void pump(bool) override {}
  void idle() override {}
  std::int64_t now_ms() override { return pal::VIRTUAL_START_MS; }
  void present() override {}
  void shutdown(int) override {}
};

// One group of sentences per second of the capture, with its count of sentences.
struct Group {
  std::string bytes;
  int sentences;
};

std::vector<Group> capture_groups() {
  std::ifstream in(CRV_CAPTURE_DIR "/gps1_rmc_flight.nmea", std::ios::binary);
  std::string line;
  std::vector<Group> groups;
  Group group{"", 0};
  while (std::getline(in, line)) {
    if (line.empty() || line[0] != '$') continue;
    group.bytes += line + "\n";
    ++group.sentences;
    if (line.rfind("$GPRMC", 0) == 0 && line.find(",A,") != std::string::npos) {
      groups.push_back(group);
      group = {"", 0};
    } else if (line.rfind("$GPRMC", 0) == 0) {
      group = {"", 0};  // no fix yet: left out
    }
  }
  return groups;
}

void put_in_ring(const std::string& bytes) {
  for (char c : bytes) {
    ring[ring_head] = static_cast<std::uint8_t>(c);
    ring_head = static_cast<std::uint16_t>((ring_head + 1) % RING_SIZE);
  }
}

struct Setup {
  StillHost host;
  std::vector<Group> groups = capture_groups();
  Setup() {
    pal::set_host(&host);
    settings.nav_interface = '1';
    serial_start();
  }
  ~Setup() {
    serial_stop();
    pal::set_host(nullptr);
  }
};

void BM_RingToNavFix(benchmark::State& state) {
  Setup setup;
  std::size_t next = 0;
  std::int64_t sentences = 0;
  NavFix fix{};
  for (auto _ : state) {
    const Group& group = setup.groups[next];
    next = (next + 1) % setup.groups.size();
    put_in_ring(group.bytes);
    fix.fix_time = 0;
    get_nav_fix(fix);
    benchmark::DoNotOptimize(fix);
    sentences += group.sentences;
  }
  state.counters["sentences/s"] = benchmark::Counter(static_cast<double>(sentences), benchmark::Counter::kIsRate);
  state.counters["fixes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RingToNavFix);

void BM_NavUpdatePerFix(benchmark::State& state) {
  Setup setup;
  op_mode = NAV;
  // Airborne and staying so: no event writes the settings file.
  settings.takeoff_state = 3;
  settings.landing_state = 0;
  hook_keyboard();
  std::size_t next = 0;
  for (auto _ : state) {
    put_in_ring(setup.groups[next].bytes);
    next = (next + 1) % setup.groups.size();
    nav_state.fix_time = 0;
    nav_update();
    benchmark::DoNotOptimize(nav_state);
  }
  unhook_keyboard();
}
BENCHMARK(BM_NavUpdatePerFix);

// How decoding grows with the capture: a capture of N seconds (the test capture's
// seconds over and over) decoded from its first byte to its last fix.
void BM_DecodeCaptureOfSeconds(benchmark::State& state) {
  Setup setup;
  const auto seconds = static_cast<std::size_t>(state.range(0));
  NavFix fix{};
  for (auto _ : state) {
    for (std::size_t s = 0; s < seconds; ++s) {
      put_in_ring(setup.groups[s % setup.groups.size()].bytes);
      fix.fix_time = 0;
      get_nav_fix(fix);
    }
    benchmark::DoNotOptimize(fix);
  }
  std::size_t bytes = 0;
  for (std::size_t s = 0; s < seconds; ++s) bytes += setup.groups[s % setup.groups.size()].bytes.size();
  state.counters["capture_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DecodeCaptureOfSeconds)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
