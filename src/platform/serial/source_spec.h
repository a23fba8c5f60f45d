// The receiver source named on the command line (--serial SPEC):
//
//   DEVICE[@BPS]          a serial port, e.g. /dev/ttyUSB0 or /dev/ttyUSB0@9600
//   pty[:LINK]            a pseudo-terminal (LINK: a symbolic link made to it)
//   file:PATH             a capture replayed at the line speed
//   tcp:HOST:PORT         an NMEA stream from a TCP server
//   gpsd[:HOST[:PORT]]    the receiver daemon (default localhost, port 2947)
//   udp:[ADDRESS:]PORT    NMEA datagrams sent to PORT (default address: the loopback)
//
// HOST may be written in brackets ([::1]). Relative paths are taken from the directory
// the program was started in.
#pragma once
#include <memory>
#include <string>

#include "platform/serial/receiver_source.h"

namespace pal {

// nullptr with `error` set when SPEC is malformed or its source cannot be made.
std::unique_ptr<ReceiverSource> make_receiver_source(const std::string& spec, std::string& error);

// "[ADDRESS:]PORT" of a udp: form (also the output's "HOST:PORT"): the address (the
// loopback when left out) and a port from 1 to 65535; false when malformed.
bool split_udp_spec(const std::string& rest, std::string& host, std::string& port);
// Whether a spec names a pseudo-terminal: "pty" or "pty:LINK".
bool names_pty(const std::string& spec);

// "DEVICE[@BPS]": the device's absolute path and the speed (0 when not given); false with
// `error` (naming `option`) for a speed no serial port has or no path.
bool split_device_spec(const std::string& spec, const char* option, std::string& path, int& bps,
                       std::string& error);
// A path taken from the directory the program was started in.
std::string absolute_path(const std::string& path);

// Puts the source SPEC names behind the serial port; false with `error` set as above.
bool set_receiver_source(const std::string& spec, std::string& error);

}  // namespace pal
