// The altitude of the receiver's GGA sentences, for the airspace alerts' vertical limits.
// No interface reads GGA for its fix; the bytes that a read consumes from the ring are
// looked at for GGA lines before they are zeroed, so whichever sentences the interface
// reads, a GGA sent among them is heard.
#pragma once
#include <cstdint>

// Looks at the ring's bytes from `from` round to `to` (not included; the whole ring when
// they are equal) for the newest whole GGA line ("$??GGA", any talker) and keeps it.
void note_gga_sentences(const std::uint8_t* ring_bytes, int ring_size, int from, int to);
// The altitude above mean sea level, feet, of the newest GGA, when it was heard within
// the last GGA_FRESH_MS of the clock, its checksum (if any) is good and it reports a fix
// with an altitude; false otherwise.
constexpr std::int64_t GGA_FRESH_MS = 10000;
bool gga_altitude_ft(double& feet);
void reset_gga_altitude();
