// A capture replayed at the line speed in force (4800 bit/s 8N1 is 480 bytes a second),
// timed by the palmtop's own clock, so a headless run replays it the same way every time.
// The capture plays from its start when reception first starts; while the port is not
// listening it plays on unheard, as a receiver would. At its end the source closes for
// good: the receiver it recorded is gone, and the link says so as for any lost source.
#pragma once
#include <memory>
#include <string>

#include "platform/serial/receiver_source.h"

namespace pal {

// Captures larger than this are refused (they are meant to be small).
constexpr long CAPTURE_MAX_BYTES = 16L * 1024 * 1024;

std::unique_ptr<ReceiverSource> make_file_source(const std::string& path);

}  // namespace pal
