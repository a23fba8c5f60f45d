#include "platform/service.h"

#include <algorithm>
#include <vector>

#include "platform/host.h"
#include "platform/keyboard.h"

namespace pal {
namespace {

Host* current_host = nullptr;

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

void service(ServiceWait wait) {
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
  if (!arrived && wait != ServiceWait::poll) current_host->idle();
}

}  // namespace pal
