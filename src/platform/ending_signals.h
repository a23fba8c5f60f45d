// What must be done however the program is ended by a signal: the terminal given back, a
// receiver's link removed. One handler runs every step, the last added first; after
// SIGINT, SIGTERM, SIGHUP and SIGQUIT it ends the program with status 128 + signal, after
// a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) the crash goes on as it would have.
// A crash handler already there (a sanitizer's) is left to do its own report.
#pragma once

namespace pal {

// `step` runs inside the signal handler: it may only make async-signal-safe calls
// (write, unlink, tcsetattr). The first step installs the handler.
void at_ending_signal(void (*step)());

}  // namespace pal
