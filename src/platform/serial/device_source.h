// A real serial port (/dev/ttyUSB0, /dev/ttyS0, ...), opened raw with the line settings
// the UART is programmed with, or at a fixed speed given on the command line (receivers
// of today mostly talk 9600 bit/s or more; USB CDC-ACM ports ignore the speed anyway).
// Parity and framing errors and breaks, which the terminal driver marks in the data,
// become line errors. A port held by another program is reported as busy.
#pragma once
#include <termios.h>

#include <memory>
#include <string>

#include "platform/serial/fd_source.h"

namespace pal {

// `fixed_bps` 0 takes the speed the UART is programmed with.
std::unique_ptr<ReceiverSource> make_device_source(const std::string& path, int fixed_bps);
// The terminal driver's speed nearest below `bps` (the UART's divisors give exact values
// for every speed the system programs).
speed_t device_speed_code(int bps);
// Whether the terminal driver has this speed.
bool device_speed_supported(int bps);

}  // namespace pal
