#include "platform/idle_sleep.h"

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <chrono>

namespace pal {
namespace {

// Longer than any wake a pass asks for (at most the clock's next second), a bound against
// a wake time computed from a clock that jumped.
constexpr std::int64_t LONGEST_SLEEP_MS = 1000;
constexpr std::int64_t INPUT_READ_INTERVAL_US = 1000;

void sleep_one_tick() {
  const timespec tick{0, SERVICE_TICK_MS * 1000000L};
  nanosleep(&tick, nullptr);
}

}  // namespace

bool InputPacing::due() {
  using namespace std::chrono;
  const std::int64_t now_us = duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
  if (!slept_ && now_us - read_at_us_ < INPUT_READ_INTERVAL_US) return false;
  slept_ = false;
  read_at_us_ = now_us;
  return true;
}

void sleep_until_woken(const IdleWake& wake, int host_fd, std::int64_t now_ms) {
  pollfd watched[2];
  nfds_t count = 0;
  if (host_fd >= 0) watched[count++] = {host_fd, POLLIN, 0};
  if (wake.receiver_fd >= 0)
    watched[count++] = {wake.receiver_fd, static_cast<short>(wake.receiver_writable ? POLLOUT : POLLIN), 0};
  const auto timeout = static_cast<int>(std::clamp<std::int64_t>(wake.until_ms - now_ms, 0, LONGEST_SLEEP_MS));
  if (::poll(watched, count, timeout) <= 0) return;
  for (nfds_t i = 0; i < count; ++i)
    if (watched[i].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      sleep_one_tick();
      return;
    }
}

}  // namespace pal
