// The track log: what writing one point costs in NAV mode (the point's texts from the
// fix's sentences, the GGA's altitude, the write over the closing tags), against a bare
// pwrite of as many bytes at the file's end; and what a point with an fdatasync costs,
// which the log pays once a 4 KiB block instead of at every point.
// Files go to a scratch folder in the current directory (the disk the card would be on).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/settings.h"
#include "capture_groups.h"
#include "link/heard_sentences.h"
#include "link/nav_fix.h"
#include "link/sentence.h"
#include "platform/service.h"
#include "tracklog/gpx_text.h"
#include "tracklog/track_file.h"
#include "tracklog/track_log.h"

namespace fs = std::filesystem;

namespace {

const char* const RMC_TAG = "$GPRMC";
const char* const RMC_TEXT = "C,120002.00,A,4807.1047,N,01131.0000,E,120.0,000.0,150625,,,A*52";
const char* const GGA_LINE = "$GPGGA,120002.00,4807.1047,N,01131.0000,E,1,08,0.9,545.4,M,46.9,M,,*6C\r\n";

struct Scratch {
  Scratch() : before(fs::current_path()), dir(fs::current_path() / "bench-track-log") {
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
  }
  ~Scratch() {
    fs::current_path(before);
    fs::remove_all(dir);
  }
  fs::path before, dir;
};

// The sentences of one GPS-1 fix as the link leaves them after decoding it.
NavFix gps1_fix() {
  settings.nav_interface = '1';
  Sentence rmc{};
  std::strcpy(rmc.text, RMC_TEXT);
  split_sentence(rmc, RMC_TAG);
  remember_read_sentence(RMC_TAG, rmc);
  for (const char* c = GGA_LINE; *c; ++c) hear_byte(static_cast<std::uint8_t>(*c));
  NavFix fix{};
  std::strcpy(fix.lat_text, "N480710");
  std::strcpy(fix.lon_text, "E0113100");
  std::strcpy(fix.magvar_text, "003E");
  std::strcpy(fix.speed_text, "120");
  std::strcpy(fix.track_text, "000");
  fix.fix_time = 43202;
  return fix;
}

// Every point timed on its own as well: most stay within a 4 KiB block of the file; the
// one in about thirteen that reaches into the next block waits for the card once
// (fdatasync) between its two writes, and one in about two hundred grows the padding.
void BM_LogTrackFix(benchmark::State& state) {
  StillHost host;
  pal::set_host(&host);
  const Scratch scratch;
  NavFix fix = gps1_fix();
  begin_track_session("bench");
  log_track_fix(fix, 0.0);  // the file made
  std::vector<double> us;
  us.reserve(1 << 20);
  for (auto _ : state) {
    ++fix.fix_time;  // one second on: no gap, and the clock stands still, so no timed sync
    const auto start = std::chrono::steady_clock::now();
    log_track_fix(fix, 0.0);
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  end_track_session();
  std::sort(us.begin(), us.end());
  state.counters["p50_us"] = us[us.size() / 2];
  state.counters["p90_us"] = us[us.size() * 9 / 10];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
  state.counters["max_us"] = us.back();
  state.SetItemsProcessed(state.iterations());
  pal::set_host(nullptr);
}
BENCHMARK(BM_LogTrackFix);

// The floor: the same number of bytes (a point and the closing tags) written at the
// file's end with one pwrite each, nothing formatted.
void BM_BarePwrite(benchmark::State& state) {
  const Scratch scratch;
  const int fd = ::open("bare.gpx", O_CREAT | O_WRONLY | O_TRUNC, 0644);
  std::string bytes(260, 'x');
  bytes += GPX_CLOSING;
  off_t at = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(::pwrite(fd, bytes.data(), bytes.size(), at));
    at += static_cast<off_t>(bytes.size() - std::strlen(GPX_CLOSING));
  }
  ::close(fd);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BarePwrite);

// A point and an fdatasync: what syncing at every point would cost.
void BM_PointWithSync(benchmark::State& state) {
  StillHost host;
  pal::set_host(&host);
  const Scratch scratch;
  NavFix fix = gps1_fix();
  begin_track_session("bench");
  log_track_fix(fix, 0.0);
  TrackPoint point;
  track_point_of(fix, 0.0, point);
  TrackFile track;
  create_track_file(track, point, "bench");
  for (auto _ : state) {
    add_track_point(track, point, false);
    sync_track_file(track);
  }
  close_track_file(track);
  end_track_session();
  state.SetItemsProcessed(state.iterations());
  pal::set_host(nullptr);
}
BENCHMARK(BM_PointWithSync)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
