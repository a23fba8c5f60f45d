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

// One tick, in milliseconds, of an idle pass through service() in virtual time.
constexpr int SERVICE_TICK_MS = 10;

// No deadline of the wait loop's own.
constexpr std::int64_t NO_DEADLINE = -1;

// `wake_by_clock_ms`: a moment of the DOS clock (dos_clock_ms) at which the wait loop must
// look again even if nothing arrives (a time-out); without it the clock's next second is
// the latest a host in real time sleeps to.
void service(ServiceWait wait = ServiceWait::other, std::int64_t wake_by_clock_ms = NO_DEADLINE);

// What ends the idle pass of a host that runs in real time: a key or a window event (the
// host watches those itself), the receiver's descriptor, or `until_ms` (Host::now_ms
// time): the earliest of the DOS clock's next second, the wait loop's deadline and the
// moment the receiver's next line will have arrived.
struct IdleWake {
  std::int64_t until_ms = 0;
  int receiver_fd = -1;            // -1: no descriptor to watch
  bool receiver_writable = false;  // watched for writing (a connection being made)
};
// The wake of the idle pass under way; hosts call it from Host::idle.
IdleWake idle_wake();

// A device that delivers bytes into the palmtop from service(): the serial port.
class ServicedDevice {
 public:
  virtual ~ServicedDevice() = default;
  // Moves whatever has arrived into the palmtop; true when anything did.
  virtual bool pump() = 0;
  // Adds what should end an idle pass for this device (now_ms: Host::now_ms).
  virtual void add_wake(IdleWake& wake, std::int64_t now_ms) {
    (void)wake;
    (void)now_ms;
  }
};
void attach_serviced_device(ServicedDevice* device);
void detach_serviced_device(ServicedDevice* device);

}  // namespace pal
