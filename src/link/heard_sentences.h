// The receiver's sentences as they were, for the track log and the airspace alerts: the sentences the decoders
// used for the last fix, and the newest whole GGA (altitude), which no decoder reads.
// Keeping them changes nothing of what the decoders read or how.
#pragma once
#include <cstdint>

struct Sentence;

// Remembered by read_nmea: the newest sentence read whose tag ("$GNRMC") ends in
// `type` ("RMC", "GLL", "VTG", "RMA"), nullptr when none has been read since the link's
// state was reset.
const Sentence* last_read_sentence(const char* type);
void remember_read_sentence(const char* tag, const Sentence& sentence);

// Fed every byte the receive interrupt puts into the ring; keeps the newest GGA line
// (any talker) that its checksum proves whole.
void hear_byte(std::uint8_t byte);
// A line error: the line being heard is lost.
void hear_line_error();
// The newest whole GGA heard, nullptr none; `heard_at_ms`, when given, the DOS clock
// when its line ended.
const Sentence* last_heard_gga(std::int64_t* heard_at_ms = nullptr);
// Everything remembered forgotten (the link's state reset).
void forget_heard_sentences();
