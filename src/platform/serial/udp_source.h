// NMEA sentences in UDP datagrams (a flight simulator's output: FlightGear's --nmea
// socket, X-Plane's NMEA to a network address). A datagram may hold several sentences or
// part of one: its bytes go to the port in the order they came, as a stream, datagram
// boundaries meaning nothing. The socket is bound when the source is chosen, so that a
// port another program holds, or one the user may not bind, is told before the front-end
// starts; it stays bound for the whole run, and what comes while the port does not
// listen is dropped when reception starts, as with every source.
#pragma once
#include <memory>
#include <string>

#include "platform/serial/receiver_source.h"

namespace pal {

// Where a udp: source listens unless an address is given: this machine alone.
constexpr const char* UDP_DEFAULT_ADDRESS = "127.0.0.1";

std::unique_ptr<ReceiverSource> make_udp_source(const std::string& address, const std::string& port);

}  // namespace pal
