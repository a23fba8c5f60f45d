// The seam between the virtual palmtop and the front-end that shows and feeds it (a
// terminal, a window, a script). The palmtop calls the host; the host knows nothing of
// the system above the palmtop.
#pragma once
#include <cstdint>

namespace pal {

// Where virtual time starts unless told otherwise (headless runs, tests): 1995-03-05
// 12:00:00, in the milliseconds of Host::now_ms.
constexpr std::int64_t VIRTUAL_START_MS = 794404800000;

class Host {
 public:
  virtual ~Host() = default;
  // Delivers pending input with key_stroke(). `wants_key` is set when the program is
  // asking for a key right now.
  virtual void pump(bool wants_key) = 0;
  // Nothing arrived: lets time pass. A host in real time (a terminal, a window) sleeps
  // until what idle_wake() (platform/service.h) names, a key or a window event; a script
  // advances its virtual time by one tick.
  virtual void idle() = 0;
  // Whether now_ms is the wall clock's time (a terminal, a window); a host of virtual time
  // (a script's, which runs ahead of the wall clock) lets a receiver in real time catch up.
  virtual bool runs_in_real_time() const { return false; }
  // Local wall-clock time of the host in milliseconds since 1970 (local time taken as if
  // it were UTC), the base of the DOS clock.
  virtual std::int64_t now_ms() = 0;
  // The screen may have changed (video_generation() tells).
  virtual void present() = 0;
  // The program ends with this status; the host restores what it took over.
  virtual void shutdown(int status) = 0;
};

void set_host(Host* host);
Host* host();

}  // namespace pal
