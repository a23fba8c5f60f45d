// The integrity checksum against a plain read of the same cached file in 16 KiB blocks,
// the floor it is measured against.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "db/checksum.h"

namespace {

constexpr std::size_t FILE_BYTES = 64u << 20;
constexpr std::size_t BLOCK_BYTES = 16384;

const std::string& test_file() {
  static const std::string path = [] {
    const std::string name =
        (std::filesystem::temp_directory_path() / ("crv-checksum-bench-" + std::to_string(::getpid()))).string();
    std::vector<unsigned char> bytes(FILE_BYTES);
    std::mt19937 random(7);
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
    std::FILE* file = std::fopen(name.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    std::atexit([] { std::remove(test_file().c_str()); });
    return name;
  }();
  return path;
}

// One pass over the file in 16 KiB blocks, with or without the checksum.
void read_file(bool with_checksum, std::vector<std::uint8_t>& block) {
  std::FILE* file = std::fopen(test_file().c_str(), "rb");
  FileChecksum checksum;
  std::size_t total = 0;
  for (std::size_t got; (got = std::fread(block.data(), 1, block.size(), file)) > 0;) {
    if (with_checksum) checksum_update(checksum, block.data(), got);
    total += got;
  }
  std::fclose(file);
  benchmark::DoNotOptimize(checksum.sum);
  benchmark::DoNotOptimize(total);
}

template <bool WithChecksum>
void read_blocks(benchmark::State& state) {
  std::vector<std::uint8_t> block(BLOCK_BYTES);
  for (auto _ : state) read_file(WithChecksum, block);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FILE_BYTES));
}

void BM_PlainRead(benchmark::State& state) { read_blocks<false>(state); }
void BM_ReadWithChecksum(benchmark::State& state) { read_blocks<true>(state); }

// The goal's figure on a shared machine: in each round the plain read and the checksum
// read run back to back, and the round's ratio (plain time / checksum time, 1.0 at the
// floor) is taken; the median of the rounds is reported.
void BM_PairedRatio(benchmark::State& state) {
  std::vector<std::uint8_t> block(BLOCK_BYTES);
  std::vector<double> ratios;
  using Clock = std::chrono::steady_clock;
  bool checksum_first = false;  // the order alternates, so that neither gains from it
  for (auto _ : state) {
    double seconds[2];
    for (const bool with_checksum : {checksum_first, !checksum_first}) {
      const auto start = Clock::now();
      read_file(with_checksum, block);
      seconds[with_checksum] = std::chrono::duration<double>(Clock::now() - start).count();
    }
    ratios.push_back(seconds[0] / seconds[1]);
    checksum_first = !checksum_first;
  }
  std::sort(ratios.begin(), ratios.end());
  state.counters["median_ratio"] = ratios[ratios.size() / 2];
}

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWithChecksum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PairedRatio)->Iterations(61)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
