// find_waypoint on a wp.db of 1,000, 10,000 and 65,535 records (the most the 16-bit
// record indexes allow): FIND_FIRST of idents spread over the whole file, as a flight plan
// load or an ident typed on the plan editor does it. Its floor is the same binary search
// over the records already in memory (std::lower_bound on their idents), with nothing
// of the file around it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/data_files.h"
#include "db/records.h"
#include "db/waypoint_lookup.h"

namespace {

constexpr int MOST_RECORDS = 65535;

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

std::string ident_of_record(int n) { return ident_of(n % 7 == 6 ? n - 1 : n); }

// Every `spread`th record of the 65,535, so that each file size holds idents of the
// same kind spread over the alphabet.
int record_number(int i, int records) { return static_cast<int>(static_cast<long>(i) * MOST_RECORDS / records); }

class WaypointFile {
 public:
  explicit WaypointFile(int records) : records_(records) {
    dir_ = std::filesystem::temp_directory_path() /
           ("crv-bench-" + std::to_string(::getpid()) + "-" + std::to_string(records));
    std::filesystem::create_directories(dir_);
    const std::filesystem::path path = dir_ / "wp.db";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    for (int i = 0; i < records; ++i) {
      const int n = record_number(i, records);
      Waypoint w;
      w.type = n % 7 == 6 ? 18 : 1;
      const std::string ident = ident_of_record(n);
      for (int c = 0; c < 5; ++c) w.ident[c] = ident[static_cast<std::size_t>(c)];
      w.lat = n;
      std::uint8_t bytes[Waypoint::SIZE];
      encode_record(w, bytes);
      std::fwrite(bytes, 1, sizeof bytes, out);
    }
    std::fclose(out);
    // As a database on the card is: written long before the flight.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    file_ = std::fopen(path.c_str(), "rb");
  }
  ~WaypointFile() {
    std::fclose(file_);
    std::filesystem::remove_all(dir_);
  }
  std::FILE* file() const { return file_; }
  // Idents of records picked at random over the file.
  std::vector<std::string> idents_to_find() const {
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> pick(0, records_ - 1);
    std::vector<std::string> idents;
    for (int i = 0; i < 4096; ++i) idents.push_back(ident_of_record(record_number(pick(rng), records_)));
    return idents;
  }

 private:
  int records_;
  std::filesystem::path dir_;
  std::FILE* file_ = nullptr;
};

const WaypointFile& file_of(int records) {
  static std::map<int, std::unique_ptr<WaypointFile>> files;
  auto& file = files[records];
  if (!file) file = std::make_unique<WaypointFile>(records);
  return *file;
}

void BM_FindWaypoint(benchmark::State& state) {
  const WaypointFile& file = file_of(static_cast<int>(state.range(0)));
  db_files.wp = file.file();
  const std::vector<std::string> idents = file.idents_to_find();
  std::size_t next = 0;
  Waypoint w;
  for (auto _ : state) {
    const int found = find_waypoint(idents[next].c_str(), w, FIND_FIRST);
    benchmark::DoNotOptimize(found);
    next = (next + 1) % idents.size();
  }
  db_files.wp = nullptr;
}

// The floor: the first record of the ident by binary search over idents in memory.
void BM_SearchInMemoryFloor(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  std::vector<std::string> sorted;
  for (int i = 0; i < records; ++i) sorted.push_back(ident_of_record(record_number(i, records)));
  const std::vector<std::string> idents = file_of(records).idents_to_find();
  std::size_t next = 0;
  for (auto _ : state) {
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), idents[next]);
    benchmark::DoNotOptimize(at);
    next = (next + 1) % idents.size();
  }
}

// A real database: CRV_BENCH_WP_DB names its wp.db (bench/README.md says how the figures
// were made); idents of its own records, picked at random.
void BM_FindWaypointRealRegion(benchmark::State& state, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    state.SkipWithError(("cannot open " + path).c_str());
    return;
  }
  std::vector<std::string> all;
  for (std::uint8_t bytes[Waypoint::SIZE]; std::fread(bytes, 1, sizeof bytes, file) == sizeof bytes;) {
    Waypoint w;
    decode_record(bytes, w);
    all.emplace_back(w.ident, 5);
  }
  std::mt19937 rng(1);
  std::uniform_int_distribution<std::size_t> pick(0, all.size() - 1);
  std::vector<std::string> idents;
  for (int i = 0; i < 4096; ++i) idents.push_back(all[pick(rng)]);
  db_files.wp = file;
  std::size_t next = 0;
  Waypoint w;
  for (auto _ : state) {
    const int found = find_waypoint(idents[next].c_str(), w, FIND_FIRST);
    benchmark::DoNotOptimize(found);
    next = (next + 1) % idents.size();
  }
  state.counters["records"] = static_cast<double>(all.size());
  db_files.wp = nullptr;
  std::fclose(file);
}

const bool real_region_registered = [] {
  const char* path = std::getenv("CRV_BENCH_WP_DB");
  if (path && *path)
    benchmark::RegisterBenchmark("BM_FindWaypointRealRegion", BM_FindWaypointRealRegion, std::string(path))
        ->Repetitions(15)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
  return true;
}();

BENCHMARK(BM_FindWaypoint)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(MOST_RECORDS)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchInMemoryFloor)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(MOST_RECORDS)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
