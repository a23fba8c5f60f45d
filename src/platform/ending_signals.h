// What must be done however the program is ended by a signal (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT): the terminal given back, a receiver's link removed. One handler runs every
// step, the last added first, and ends the program with status 128 + signal.
#pragma once

namespace pal {

// `step` runs inside the signal handler: it may only make async-signal-safe calls
// (write, unlink, tcsetattr). The first step installs the handler.
void at_ending_signal(void (*step)());

}  // namespace pal
