// Decodes capture files through the ring, as the benchmark does, for the pairing script
// bench/decode_vs_gpsdecode and for captures of any receiver: every second of each file
// in turn, `repeats` times over, and prints the sentences, the fixes and the seconds the
// decoding took. Each file is fed by a receiver line of its own (capture_groups.h): the
// reader asks for a fix after each second's sentences, and a fix it rejects (void,
// damaged, cut short) makes it wait for the next second, which the line then delivers;
// the run ends at the last second of the last file, whatever the files hold.
//
//   bench_decode_file REPEATS FILE...
//
// Output: sentences N fixes N seconds S sentences/s N seconds_of_capture N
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
  StillHost still;
  pal::set_host(&still);
  serial_start();
  long sentences = 0, fixes = 0, groups = 0;
  std::int64_t clock_ms = pal::VIRTUAL_START_MS;
  const auto start = std::chrono::steady_clock::now();
  // The same bytes in the same order as the files concatenated `repeats` times.
  for (long r = 0; r < repeats; ++r) {
    for (const Capture& capture : captures) {
      settings.nav_interface = capture.interface;
      CaptureLine line(capture, clock_ms);
      pal::set_host(&line);
      NavFix fix{};  // the fix time is kept from fix to fix, as the navigation update keeps it
      while (line.deliver_next()) {
        get_nav_fix(fix);
        if (abort_request) break;  // the line had no second left
        ++fixes;
      }
      sentences += line.sentences_delivered();
      groups += line.groups_delivered();
      clock_ms = line.now_ms() + 1000;
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  pal::set_host(&still);
  serial_stop();
  pal::set_host(nullptr);
  std::printf("sentences %ld fixes %ld seconds %.6f sentences/s %.0f seconds_of_capture %ld\n", sentences, fixes,
              seconds, static_cast<double>(sentences) / seconds, groups);
  return 0;
}
