// An NMEA stream from a TCP server, and the receiver daemon gpsd: connected when
// reception starts, again after the connection closes. The connection is made without
// blocking the program; until it is made nothing arrives.
//
// gpsd is asked to watch its receivers in NMEA mode (?WATCH={"enable":true,"nmea":true}):
// an NMEA receiver's sentences come through unchanged, and a receiver that gpsd has put
// into its binary protocol comes as the sentences gpsd makes from its reports. The JSON
// reports gpsd sends besides (lines that begin with "{") are dropped, the rest goes to the
// port as it came. Until the first sentence comes, the source's problem says that it is
// connected and waits, or that gpsd has no receiver (its DEVICES report lists none).
#pragma once
#include <memory>
#include <string>

#include "platform/serial/receiver_source.h"

namespace pal {

constexpr const char* GPSD_DEFAULT_HOST = "localhost";
constexpr const char* GPSD_DEFAULT_PORT = "2947";

std::unique_ptr<ReceiverSource> make_tcp_source(const std::string& host, const std::string& port);
std::unique_ptr<ReceiverSource> make_gpsd_source(const std::string& host, const std::string& port);

}  // namespace pal
