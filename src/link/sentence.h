// One NMEA sentence as the reader copied it from the ring, checked and split into its
// fields in a single pass, so that a decoder reaches any field without scanning the
// sentence again.
#pragma once
#include <cstdint>

// NMEA's longest line: 82 characters from "$" up to the line end.
constexpr int NMEA_LINE_MAX = 82;
// The longest line taken when its checksum proves it whole: precise (RTK, survey)
// receivers send lines of up to about 92 characters. Longer ones are no sentence at all.
constexpr int CHECKED_LINE_MAX = 128;
// A line of CHECKED_LINE_MAX characters has fewer commas than that.
constexpr int SENTENCE_FIELDS_MAX = CHECKED_LINE_MAX;

struct Sentence {
  // From the tag's last character up to the line end, as read_sentence copies it; one
  // character more than a line may hold tells a line that is too long.
  char text[CHECKED_LINE_MAX + 2];
  int field_count;
  std::uint8_t field_start[SENTENCE_FIELDS_MAX];
  std::uint8_t field_length[SENTENCE_FIELDS_MAX];
  // The line was whole: its checksum ("*hh", hex of either case, ending the sentence) is
  // the XOR of every character between "$" and "*", and it is within CHECKED_LINE_MAX;
  // or it has no checksum, is within NMEA's length, and a line end ended it (one that
  // ran into the "$" of the next sentence may have been cut short).
  bool intact;
};

// Finds the newest sentence with `tag` in the ring (read_sentence), copies the whole
// line and splits it. Returns 1 read (intact or not), 0 aborted.
int read_nmea(const char* tag, Sentence& sentence);
// Checks and splits `sentence.text` (up to its end or a carriage return); `tag` is the
// tag as found ("$GNRMC"), whose characters after "$" count in the checksum.
void split_sentence(Sentence& sentence, const char* tag);
// Field n (0 is the text up to the first comma) into `out` (max + 1 bytes), cut at `max`
// characters; a field the sentence does not have is empty. The checksum stays part of
// the last field.
void get_field(char* out, int n, const Sentence& sentence, int max);
