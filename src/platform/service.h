// The one pump of the virtual palmtop. Every wait loop of the system calls service(): it
// hands the hooked keyboard handler the keys held for it once it can take them, lets the
// front-end deliver input (key strokes reach the BIOS queue or the hooked keyboard
// handler), lets the receiver source deliver bytes, and when nothing arrived
// lets one tick of time pass. Nothing runs behind the main loop.
#pragma once
#include <cstdint>

namespace pal {

enum class ServiceWait : std::uint8_t {
  other,  // waiting for time, the receiver or the screen
  key,    // the program asks for a key (getch, kbhit)
  poll,   // a check between two pieces of work: what has arrived is delivered, no time passes
};

// One tick, in milliseconds, of an idle pass through service().
constexpr int SERVICE_TICK_MS = 10;

void service(ServiceWait wait = ServiceWait::other);

// A device that delivers bytes into the palmtop from service(): the serial port.
class ServicedDevice {
 public:
  virtual ~ServicedDevice() = default;
  // Moves whatever has arrived into the palmtop; true when anything did.
  virtual bool pump() = 0;
};
void attach_serviced_device(ServicedDevice* device);
void detach_serviced_device(ServicedDevice* device);

}  // namespace pal
