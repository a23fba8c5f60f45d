// find_waypoint on a wp.db of 65535 records, the most the 16-bit record indexes allow:
// FIND_FIRST of idents spread over the whole file, as a flight plan load or an ident
// typed on the plan editor does it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/data_files.h"
#include "db/records.h"
#include "db/waypoint_lookup.h"

namespace {

constexpr int RECORDS = 65535;

// Idents "AAAAA" upwards in steps that spread 65535 of them over the five letters; every
// seventh ident is shared by two records (an NDB and an airport), as real files have.
std::string ident_of(int n) {
  std::string ident(5, 'A');
  long value = static_cast<long>(n / 7 * 6 + n % 7) * 150;
  for (int i = 4; i >= 0; --i) {
    ident[static_cast<std::size_t>(i)] = static_cast<char>('A' + value % 26);
    value /= 26;
  }
  return ident;
}

class WaypointFile {
 public:
  WaypointFile() {
    dir_ = std::filesystem::temp_directory_path() / ("crv-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    const std::filesystem::path path = dir_ / "wp.db";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    for (int n = 0; n < RECORDS; ++n) {
      Waypoint w;
      w.type = n % 7 == 6 ? 18 : 1;
      const std::string ident = ident_of(n % 7 == 6 ? n - 1 : n);
      for (int i = 0; i < 5; ++i) w.ident[i] = ident[static_cast<std::size_t>(i)];
      w.lat = n;
      std::uint8_t bytes[Waypoint::SIZE];
      encode_record(w, bytes);
      std::fwrite(bytes, 1, sizeof bytes, out);
    }
    std::fclose(out);
    db_files.wp = std::fopen(path.c_str(), "rb");
  }
  ~WaypointFile() {
    std::fclose(db_files.wp);
    db_files.wp = nullptr;
    std::filesystem::remove_all(dir_);
  }

 private:
  std::filesystem::path dir_;
};

void BM_FindWaypoint(benchmark::State& state) {
  static WaypointFile file;
  std::mt19937 rng(1);
  std::uniform_int_distribution<int> pick(0, RECORDS - 1);
  std::vector<std::string> idents;
  for (int i = 0; i < 4096; ++i) idents.push_back(ident_of(pick(rng)));
  std::size_t next = 0;
  Waypoint w;
  for (auto _ : state) {
    const int found = find_waypoint(idents[next].c_str(), w, FIND_FIRST);
    benchmark::DoNotOptimize(found);
    next = (next + 1) % idents.size();
  }
}
BENCHMARK(BM_FindWaypoint)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
