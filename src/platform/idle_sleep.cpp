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

std::int64_t steady_us() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

bool InputPacing::due() {
  const std::int64_t now_us = steady_us();
  if (!read_now_ && now_us - read_at_us_ < INPUT_READ_INTERVAL_US) return false;
  read_now_ = false;
  read_at_us_ = now_us;
  return true;
}

void InputPacing::slept(bool input_ready) {
  read_now_ = input_ready;
  // Nothing had come when the sleep ended: the input counts as read then.
  if (!input_ready) read_at_us_ = steady_us();
}

bool sleep_until_woken(const IdleWake& wake, int host_fd, std::int64_t now_ms) {
  pollfd watched[2];
  nfds_t count = 0;
  if (host_fd >= 0) watched[count++] = {host_fd, POLLIN, 0};
  if (wake.receiver_fd >= 0)
    watched[count++] = {wake.receiver_fd, static_cast<short>(wake.receiver_writable ? POLLOUT : POLLIN), 0};
  const auto timeout = static_cast<int>(std::clamp<std::int64_t>(wake.until_ms - now_ms, 0, LONGEST_SLEEP_MS));
  const int ready = ::poll(watched, count, timeout);
  if (ready < 0) return true;
  if (ready == 0) return false;
  for (nfds_t i = 0; i < count; ++i)
    if (watched[i].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      sleep_one_tick();
      return true;
    }
  return host_fd >= 0 && watched[0].revents != 0;
}

}  // namespace pal
