// How a host that runs in real time sleeps through an idle pass: until its own input (the
// terminal, the window system's connection) or the receiver's descriptor is ready, or the
// pass's wake time has come (platform/service.h, idle_wake).
#pragma once
#include <cstdint>

#include "platform/service.h"

namespace pal {

// `host_fd`: the host's input descriptor, -1 for none; `now_ms`: Host::now_ms. A
// descriptor that has hung up or failed is always ready: then one tick is slept instead,
// so that the pass does not spin. True when the host's input may have something (it is
// ready, or the sleep was cut short by a signal: a terminal's resize).
bool sleep_until_woken(const IdleWake& wake, int host_fd, std::int64_t now_ms);

// When a host in real time reads its input: at once after an idle pass that its input
// ended, not after one that something else ended (nothing had come), and otherwise at
// most once a millisecond, for a map cycle checks for a pending command between many
// pieces of work, and each read is a system call or several.
class InputPacing {
 public:
  bool due();
  void slept(bool input_ready);

 private:
  bool read_now_ = true;
  std::int64_t read_at_us_ = 0;
};

}  // namespace pal
