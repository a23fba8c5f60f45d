// The altitude of the receiver's GGA sentences, for the airspace alerts' vertical limits.
// No interface reads GGA for its fix; the newest whole GGA the receiver sent, whichever
// sentences the interface reads, is kept as it is heard (link/heard_sentences.h).
#pragma once
#include <cstdint>

struct Sentence;

// The altitude field of a GGA (metres above mean sea level, as sent, at most `max_chars`)
// when the sentence reports a fix with an altitude in metres; false otherwise.
bool gga_altitude_text(const Sentence& gga, char* out, int max_chars);

// The altitude above mean sea level, feet, of the newest GGA, when it was heard within
// the last GGA_FRESH_MS of the clock and it reports a fix with an altitude; false
// otherwise.
constexpr std::int64_t GGA_FRESH_MS = 10000;
bool gga_altitude_ft(double& feet);
