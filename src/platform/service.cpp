#include "platform/service.h"

#include <algorithm>
#include <vector>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/keyboard.h"

namespace pal {
namespace {

Host* current_host = nullptr;
// The deadline of the service() call under way, in DOS clock time.
std::int64_t pass_deadline_clock_ms = NO_DEADLINE;

std::vector<ServicedDevice*>& devices() {
  static std::vector<ServicedDevice*> attached;
  return attached;
}

}  // namespace

void set_host(Host* host) { current_host = host; }
Host* host() { return current_host; }

void attach_serviced_device(ServicedDevice* device) { devices().push_back(device); }

void detach_serviced_device(ServicedDevice* device) {
  auto& attached = devices();
  attached.erase(std::remove(attached.begin(), attached.end(), device), attached.end());
}

IdleWake idle_wake() {
  IdleWake wake;
  if (!current_host) return wake;
  const std::int64_t now = current_host->now_ms();
  const std::int64_t clock_now = dos_clock_ms();
  const std::int64_t into_second = ((clock_now % 1000) + 1000) % 1000;
  wake.until_ms = now + (1000 - into_second);
  if (pass_deadline_clock_ms != NO_DEADLINE)
    wake.until_ms = std::min(wake.until_ms, now + std::max<std::int64_t>(0, pass_deadline_clock_ms - clock_now));
  for (ServicedDevice* device : devices()) device->add_wake(wake, now);
  return wake;
}

void service(ServiceWait wait, std::int64_t wake_by_clock_ms) {
  if (!current_host) return;
  const std::uint64_t strokes_before = key_strokes_reported();
  // Keys held for the handler go before any new one.
  bool arrived = keyboard_hand_over_held();
  // While a keyboard handler is hooked every pass is a chance for a key, as the
  // interrupt could come at any moment.
  current_host->pump(wait == ServiceWait::key || keyboard_is_hooked());
  arrived = key_strokes_reported() != strokes_before || arrived;
  for (ServicedDevice* device : devices()) arrived = device->pump() || arrived;
  current_host->present();
  // A poll between pieces of work lets no time pass: the work itself is what takes time.
  if (!arrived && wait != ServiceWait::poll) {
    pass_deadline_clock_ms = wake_by_clock_ms;
    current_host->idle();
    pass_deadline_clock_ms = NO_DEADLINE;
  }
}

}  // namespace pal
