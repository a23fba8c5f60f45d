// Receiver sources and fixtures for the link tests: a stream of bytes delivered at the
// line speed in virtual time, repeated like a receiver that keeps sending, optionally
// dropping the line after a number of bytes; and a host that gives up a wait (sets
// abort_request, as Esc would) after a stretch of virtual time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/serial/receiver_source.h"
#include "support/test_host.h"

class StreamSource : public pal::ReceiverSource {
 public:
  struct Counters {
    int opens = 0;
    std::size_t delivered = 0;
  };
  // `repeat`: the stream starts again at its end. `drop_after`: the line goes away after
  // that many bytes of one opening (npos: never); the next opening delivers in full.
  StreamSource(std::string stream, bool repeat, std::size_t drop_after, Counters* counters);

  bool open() override;
  bool is_open() const override { return open_; }
  void close() override { open_ = false; }
  void apply(const pal::LineSettings& line) override { bytes_per_second_ = line.bytes_per_second(); }
  void start_reception(std::int64_t now_ms) override;
  std::size_t read(std::int64_t now_ms, pal::ReceivedByte* out, std::size_t max) override;
  std::string problem() const override { return problem_; }
  std::string name() const override { return "stream"; }

  // A byte with a line error is sent at this index of every opening (npos: none).
  std::size_t error_at = static_cast<std::size_t>(-1);
  std::uint8_t error_bits = 0;
  // A live line (device, pty, tcp): what comes while the port is released is lost, and
  // a new start of reception goes on from what is due by then.
  bool live = false;
  // Bytes come in bursts of this many (a pseudo-terminal or a TCP stream hands over a
  // receiver's second at once); 1: one by one at the line speed.
  std::size_t burst = 1;

 private:
  std::string stream_;
  bool repeat_;
  std::size_t drop_after_;
  Counters* counters_;
  bool open_ = false;
  bool dropped_once_ = false;
  std::string problem_;
  int bytes_per_second_ = 480;
  std::int64_t start_ms_ = 0;
  std::size_t sent_ = 0;  // bytes of this opening
  bool started_ = false;
  std::size_t due(std::int64_t now_ms) const;
};

// Puts a StreamSource behind the port.
StreamSource& use_stream(const std::string& stream, bool repeat = true,
                         std::size_t drop_after = static_cast<std::size_t>(-1),
                         StreamSource::Counters* counters = nullptr);

// Sets abort_request once `limit_ms` of virtual time have passed since arm(), and types
// keys at given moments (never running out of keys, unlike TestHost).
class DeadlineHost : public TestHost {
 public:
  void arm(std::int64_t limit_ms) { deadline_ = now_ms() + limit_ms; }
  void disarm() { deadline_ = -1; }
  // The keys of `script` (headless notation), typed once `after_ms` have passed from now.
  void type_after(std::int64_t after_ms, const std::string& script);
  void pump(bool wants_key) override;

 private:
  std::int64_t deadline_ = -1;
  struct Timed {
    std::int64_t at_ms;
    pal::KeyStroke stroke;
  };
  std::vector<Timed> timed_;
};

// NMEA "$body*hh" with its checksum, and a line end.
std::string nmea(const std::string& body, const char* line_end = "\r\n");
// The same line without its checksum (three characters shorter).
std::string without_checksum(const std::string& line);
