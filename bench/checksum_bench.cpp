// The integrity checksum against a plain read of the same cached file in 16 KiB blocks,
// the floor it is measured against.
#include <benchmark/benchmark.h>
#include <unistd.h>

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

template <bool WithChecksum>
void read_blocks(benchmark::State& state) {
  std::vector<std::uint8_t> block(BLOCK_BYTES);
  const std::string& path = test_file();
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    FileChecksum checksum;
    std::size_t total = 0;
    for (std::size_t got; (got = std::fread(block.data(), 1, block.size(), file)) > 0;) {
      if constexpr (WithChecksum) checksum_update(checksum, block.data(), got);
      total += got;
    }
    std::fclose(file);
    benchmark::DoNotOptimize(checksum.sum);
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FILE_BYTES));
}

void BM_PlainRead(benchmark::State& state) { read_blocks<false>(state); }
void BM_ReadWithChecksum(benchmark::State& state) { read_blocks<true>(state); }

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWithChecksum)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
