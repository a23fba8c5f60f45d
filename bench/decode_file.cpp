// Decodes capture files through the ring, as the benchmark does, for the pairing script
// bench/decode_vs_gpsdecode: every second of each file in turn, `repeats` times over,
// and prints the sentences, the fixes and the seconds the decoding took.
//
//   bench_decode_file REPEATS FILE...
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/settings.h"
#include "capture_groups.h"
#include "link/nav_fix.h"
#include "link/serial.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s REPEATS FILE...\n", argv[0]);
    return 2;
  }
  const long repeats = std::atol(argv[1]);
  std::vector<Capture> captures;
  for (int i = 2; i < argc; ++i) {
    captures.push_back(read_capture(argv[i]));
    if (captures.back().groups.empty()) {
      std::fprintf(stderr, "%s: no fixes in %s\n", argv[0], argv[i]);
      return 1;
    }
  }
  StillHost host;
  pal::set_host(&host);
  serial_start();
  long sentences = 0, fixes = 0;
  NavFix fix{};
  const auto start = std::chrono::steady_clock::now();
  // The same bytes in the same order as the files concatenated `repeats` times.
  for (long r = 0; r < repeats; ++r) {
    for (const Capture& capture : captures) {
      settings.nav_interface = capture.interface;
      for (const Group& group : capture.groups) {
        put_in_ring(group.bytes);
        fix.fix_time = 0;
        get_nav_fix(fix);
        sentences += group.sentences;
        ++fixes;
      }
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  serial_stop();
  pal::set_host(nullptr);
  std::printf("sentences %ld fixes %ld seconds %.6f sentences/s %.0f\n", sentences, fixes, seconds,
              static_cast<double>(sentences) / seconds);
  return 0;
}
