// Where the system's own NMEA sentences go (--nmea-out SPEC, several allowed):
//
//   DEVICE[@BPS]   a serial port, raw, 8N1 at BPS (default 4800 bit/s)
//   pty[:LINK]     a pseudo-terminal made for a reader (a receiver daemon, a moving map);
//                  LINK: a symbolic link made to it
//   udp:HOST:PORT  each sentence a datagram to HOST (udp:PORT: this machine)
//
// Every write is made without waiting: a sentence an output cannot take now (a
// pseudo-terminal nobody reads, a device unplugged, a full socket buffer, nobody
// listening) is dropped and counted, so navigation never slows for an output. The first
// drop of each output is said at once where standard error is free (a headless run),
// and at exit each output that dropped tells why and how many. A device that went away is opened again at
// the next write. A pseudo-terminal nobody reads holds what it can (some tens of
// kilobytes) and drops the rest: a reader that comes later reads what waited, every
// sentence whole, and then the present; every sentence is either read or counted as
// dropped.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include <cstddef>

namespace pal {

constexpr int NMEA_OUTPUT_DEFAULT_BPS = 4800;

class NmeaOutput {
 public:
  virtual ~NmeaOutput() = default;
  // One whole line, without waiting; false when it was dropped (problem() says why).
  virtual bool write(const std::string& line) = 0;
  // What the output is, for messages ("/dev/ttyUSB1", "udp:10.0.0.5:10110", the
  // pseudo-terminal's path).
  virtual std::string name() const = 0;
  virtual std::string problem() const = 0;
};

// nullptr with `error` set when SPEC is malformed or the output cannot be made at all
// (no pseudo-terminal, an unknown host). A device that cannot be opened yet is made,
// with problem() saying why.
std::unique_ptr<NmeaOutput> make_nmea_output(const std::string& spec, std::string& error);

// The outputs of the run. add_nmea_output keeps one and gives it for telling its path or
// its problem (nullptr with `error` as above); they are numbered in the order added.
// An output that has a problem from the start (a device not there yet) is told by the
// caller with nmea_output_trouble, and that counts as its once.
NmeaOutput* add_nmea_output(const std::string& spec, std::string& error);
// "PROGRAM: NMEA output PROBLEM; sentences it cannot take are dropped", a line.
std::string nmea_output_trouble(const NmeaOutput& output);
bool nmea_outputs_present();
// One navigation cycle's lines to every output.
void nmea_outputs_write(const std::vector<std::string>& lines);

// What an output has done so far.
struct NmeaOutputCount {
  long written;
  long dropped;
};
NmeaOutputCount nmea_output_count(std::size_t output);
// The outputs back to none (tests).
void clear_nmea_outputs();

}  // namespace pal
