// The sentence decoders through the ring on any bytes: the first byte chooses one of the
// five nav interfaces, the rest arrives at the serial port at its line speed, and the
// reader decodes fixes until the bytes have all come and a little more time has passed
// (then the wait is given up, as Esc would). Each fix is made a point of the track log
// too, whose texts must be numbers and times of our own making, which XML takes as they
// stand.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/program_state.h"
#include "app/settings.h"
#include "link/nav_fix.h"
#include "link/nav_interfaces.h"
#include "link/serial.h"
#include "link/test_source.h"
#include "platform/profile.h"
#include "platform/uart.h"
#include "tracklog/gpx_text.h"
#include "tracklog/track_point.h"
#include "ui/screen.h"

namespace {

// Digits, signs, points, "T", ":" and "Z" only: nothing that XML would need escaped.
void check_point_text(const char* text) {
  if (std::strspn(text, "0123456789+-.:TZ") != std::strlen(text)) __builtin_trap();
}

void check_track_point(const NavFix& fix) {
  TrackPoint point;
  if (!track_point_of(fix, 0.0, point)) return;
  take_gga_altitude(point);
  for (const char* text : {point.lat, point.lon, point.time, point.ele, point.speed_kt, point.track_deg})
    check_point_text(text);
  char gpx[1024];
  if (gpx_point_text(gpx, sizeof gpx, point) == 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static DeadlineHost host;
  if (size == 0) return 0;
  reset_settings_state();
  reset_link_state();
  set_video_mode(machine().text_mode);
  const NavInterface& nav = NAV_INTERFACES[data[0] % NAV_INTERFACE_COUNT];
  settings.nav_interface = nav.code;
  serial_configure();
  use_stream(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), false);
  // The slowest line (1200 bps) brings 120 bytes a second; two seconds more end a wait.
  const auto bytes = static_cast<std::int64_t>(size);
  host.arm(2000 + bytes * 1000 / 100);
  NavFix fix{};
  for (int fixes = 0; fixes < 8 && !abort_request; ++fixes) {
    get_nav_fix(fix);
    if (!abort_request) check_track_point(fix);
  }
  host.disarm();
  if (serial_active) serial_stop();
  pal::uart_set_source(nullptr);
  return 0;
}
