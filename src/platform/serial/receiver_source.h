// A receiver source: where the bytes of the first serial port come from. One backend per
// file: a serial device, a pseudo-terminal, a capture file, a TCP stream, a receiver
// daemon. The UART (platform/uart.h) drives a source; nothing else does.
//
// Contract:
// - open() makes the source deliver (opens the device, connects); it is called when
//   reception starts and the source is not open, so a source that went away (device
//   unplugged, connection closed) is tried again at every start of the port. It returns
//   false, with problem() saying why, when it cannot. A capture that has played to its
//   end stays ended: nothing more arrives from it.
// - A source that goes away closes itself (is_open() false) and sets problem().
// - start_reception(now_ms) drops whatever came while the port was not listening.
// - read() returns what has arrived by now_ms, never blocking. Each entry is a byte and
//   the line errors that came with it (LSR bits: overrun, parity, framing, break).
// - wait_fd() is a descriptor to wait on for sources that run in real time, -1 for
//   sources paced by the palmtop's own clock; waits_writable() says it is waited on for
//   writing (a connection still being made).
// - next_arrival_ms(now_ms) is, for a source paced by the palmtop's clock, the moment by
//   which the line being received now will have arrived whole (the program acts on whole
//   sentences), -1 when nothing more will come.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/uart.h"

namespace pal {

struct ReceivedByte {
  std::uint8_t value;
  std::uint8_t line_errors;  // uart_reg::LSR_* bits 1 to 4; 0 for a good byte
};

class ReceiverSource {
 public:
  virtual ~ReceiverSource() = default;
  virtual bool open() = 0;
  virtual bool is_open() const = 0;
  virtual void close() = 0;
  // The UART was programmed with new line settings (called also before open()).
  virtual void apply(const LineSettings& settings) { (void)settings; }
  virtual void start_reception(std::int64_t now_ms) { (void)now_ms; }
  virtual std::size_t read(std::int64_t now_ms, ReceivedByte* out, std::size_t max) = 0;
  virtual int wait_fd() const { return -1; }
  virtual bool waits_writable() const { return false; }
  virtual std::int64_t next_arrival_ms(std::int64_t now_ms) const {
    (void)now_ms;
    return -1;
  }
  virtual std::string problem() const = 0;
  // True for a source that may be opened as soon as it is chosen (a serial port); a
  // connection or a replay waits until reception starts.
  virtual bool opens_at_start() const { return false; }
  // What the source is, for messages ("/dev/ttyUSB0", "file:trip.nmea").
  virtual std::string name() const = 0;
};

}  // namespace pal
