// Decoding the receiver's sentences into one fix. The reader never parses the stream in
// order: it searches the ring backwards from the newest byte for the latest sentence of
// the kind the nav interface wants, then copies it forward, waiting for bytes that have
// not come yet. After each complete fix the ring is zeroed, so the next search can find
// only sentences received later.
#pragma once
#include <cstdint>

// One receiver report as fixed-width texts (terminated).
struct NavFix {
  char lat_text[8];     // "N" or "S", then ddmmhh: degrees, minutes, hundredths of a minute
  char lon_text[9];     // "E" or "W", then dddmmhh
  char magvar_text[5];  // three digits of whole degrees, then "E" or "W"
  char speed_text[4];   // ground speed, whole knots
  char track_text[4];   // track, whole degrees true (Apollo: may exceed 359)
  // Seconds: the receiver's time of day (GPS-1, growing by 86400 at each midnight) or the
  // system clock. The caller keeps it between calls.
  std::int32_t fix_time;
};

// Set by the keyboard handler when the pilot presses Esc; ends every wait of the reader.
extern bool abort_request;
// The link's state back to how the program starts.
void reset_link_state();

// Returns when a valid fix has been decoded into `fix`, or when abort_request is set
// (then the texts may be empty or partial). fix.fix_time is read on entry.
void get_nav_fix(NavFix& fix);

// The UTC date of the newest fix decoded from an RMC (GPS-1), from its date field; year
// 0 when that sentence had none, or before the first. The NMEA output writes it with the
// fix's time of day.
struct FixDate {
  int year, month, day;
};
FixDate last_fix_date();

// The system clock as a fix time: the DOS clock in whole seconds since 1 January 1980
// (32 bits last until 2048). The fix time of the interfaces whose sentences carry no time
// of their own, and of the demonstration model.
std::int32_t clock_seconds();

// Finds the newest sentence with `tag` in the ring and copies it from the tag's last
// character up to (not including) the terminator, at most `max` characters; `out` holds
// max + 1. In a tag, "?" stands for any upper-case letter (the talker of NMEA sentences).
// A terminator of carriage return also takes a line feed, and then a "$" ends the copy
// too (it is the copy's last character, and stays in the ring as the start of the next
// sentence). What was read, and everything
// before it, is zeroed in the ring, so that the next search finds only what came after
// it (the VTG sent after a GLL, the sentence after a repeated time stamp), and the bytes
// that came after it are kept. Returns 1 read, 0 aborted.
int read_sentence(const char* tag, char* out, char terminator, int max);
// Zeroes the ring except the bytes from `position` up to ring_head (all of it when
// `position` is ring_head).
void consume_ring_before(int position);
// Returns when the byte at `position` of the ring has been received, or on abort.
void wait_for_byte(int position);
// The tag as read_sentence last found it in the ring ("$GNRMC" for "$??RMC").
const char* last_tag_found();
