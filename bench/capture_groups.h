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

// A receiver line that delivers a capture as fast as the reader takes it: each second's
// group is put in the ring by `deliver_next` (before the reader asks for a fix) and, when
// the reader waits (it has polled as often as a search of the whole ring does, 256
// positions a poll, without a fix: a void or damaged fix, a line cut short), by the host
// itself. The clock moves: a tick each pass that waits, and on to each group's second, so
// that the reader's time-outs run as they would. When a wait finds no group left, the
// decoding is ended as Esc would end it (abort_request): a capture is run to its end
// whatever it holds.
struct Capture;
class CaptureLine : public pal::Host {
 public:
  CaptureLine(const Capture& capture, std::int64_t start_ms) : capture_(capture), start_ms_(start_ms), now_ms_(start_ms) {}
  // False when every group has been delivered.
  bool deliver_next();
  long groups_delivered() const { return delivered_; }
  long sentences_delivered() const { return sentences_; }

  void pump(bool) override {}
  void idle() override;
  std::int64_t now_ms() override { return now_ms_; }
  void present() override {}
  void shutdown(int) override {}

 private:
  const Capture& capture_;
  std::size_t next_ = 0;
  long delivered_ = 0;
  long sentences_ = 0;
  int waits_ = 0;  // passes that waited since the last group came
  std::int64_t start_ms_;
  std::int64_t now_ms_;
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
