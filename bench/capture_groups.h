// The decoding benchmarks' captures: each second of a receiver's output cut where the
// nav interface completes a fix, and put into the receive ring as the interrupt would.
#pragma once
#include <string>
#include <vector>

#include "platform/host.h"

// Virtual time that never moves: nothing times out, nothing waits.
class StillHost : public pal::Host {
 public:
  void pump(bool) override {}
  void idle() override {}
  std::int64_t now_ms() override { return 794404800000; }
  void present() override {}
  void shutdown(int) override {}
};

// The bytes from after one fix's last sentence up to the end of the next one's, and the
// number of sentences among them.
struct Group {
  std::string bytes;
  int sentences;
};

struct Capture {
  std::string name;
  char interface;  // from its "# ... Interface N" line
  std::vector<Group> groups;
  std::size_t bytes = 0;
  long sentences = 0;
};

// The bench's own captures (bench/captures/*.nmea), by name.
std::vector<Capture> bench_captures();
// One capture file; empty groups when it cannot be read.
Capture read_capture(const std::string& path);
// Appends the bytes behind ring_head, as the receive interrupt does.
void put_in_ring(const std::string& bytes);
