#include "link/nav_fix.h"

#include <cstring>

#include "app/settings.h"
#include "link/decoders.h"
#include "link/fields.h"
#include "link/heard_sentences.h"
#include "link/nav_interfaces.h"
#include "link/serial.h"
#include "link/waiting_screen.h"
#include "platform/service.h"

bool abort_request = false;

void reset_link_state() {
  abort_request = false;
  forget_fix_date();
  forget_heard_sentences();
}

namespace {

void decode(RawFix& raw, std::int32_t last_fix_time) {
  // No interface: nothing is decoded.
  if (const NavInterface* nav = nav_interface_of(settings.nav_interface)) nav->decode(raw, last_fix_time);
}

// The texts as the fix carries them: the variation, speed and track trimmed and
// right-aligned with leading zeros.
void fill_texts(NavFix& fix, const RawFix& raw) {
  std::memcpy(fix.lat_text, raw.lat, sizeof fix.lat_text);
  fix.lat_text[sizeof fix.lat_text - 1] = '\0';
  std::memcpy(fix.lon_text, raw.lon, sizeof fix.lon_text);
  fix.lon_text[sizeof fix.lon_text - 1] = '\0';
  right_align_zero(fix.magvar_text, 4, raw.magvar);
  right_align_zero(fix.speed_text, 3, raw.speed);
  right_align_zero(fix.track_text, 3, raw.track);
}

bool valid(const NavFix& fix, const RawFix& raw) {
  const bool lat_ok = (fix.lat_text[0] == 'N' || fix.lat_text[0] == 'S') && all_digits(fix.lat_text + 1, 6);
  const bool lon_ok = (fix.lon_text[0] == 'E' || fix.lon_text[0] == 'W') && all_digits(fix.lon_text + 1, 7);
  const bool variation_ok = fix.magvar_text[3] == 'E' || fix.magvar_text[3] == 'W';
  const NavInterface* nav = nav_interface_of(settings.nav_interface);
  const bool variation_given = !(nav && nav->needs_variation && raw.variation_missing);
  return lat_ok && lon_ok && variation_ok && variation_given && raw.usable;
}

}  // namespace

void get_nav_fix(NavFix& fix) {
  fix.speed_text[0] = '\0';
  fix.track_text[0] = '\0';
  abort_request = false;
  // Hooked for the whole call, so that the sentences of one fix (a GLL and its VTG, a
  // repeated time stamp and the next) are read from one stream: starting the port for
  // each sentence would empty the ring of the bytes that already came.
  const bool started_here = !serial_active;
  if (started_here) serial_start();
  for (;;) {
    RawFix raw{};
    decode(raw, fix.fix_time);
    if (abort_request) {
      std::memcpy(fix.lat_text, raw.lat, sizeof fix.lat_text);
      std::memcpy(fix.lon_text, raw.lon, sizeof fix.lon_text);
      std::memset(ring, 0, sizeof ring);
      break;
    }
    fill_texts(fix, raw);
    // Only a fix that is used moves the fix time: a rejected sentence must not make the
    // next good one of the same second look like a repeat.
    if (valid(fix, raw)) {
      fix.fix_time = raw.fix_time;
      break;
    }
    // The rejected sentence is consumed; the bytes after it may be the next sentence
    // already, which a restart of the port would throw away.
    show_waiting(3);
    show_fix_diagnosis(fix);
    // Lets keys and bytes in even when nothing could be read at all.
    pal::service();
  }
  // What was read is zeroed in the ring already; what came after it stays for the next
  // call.
  if (started_here) serial_stop();
}
