// One NMEA sentence as the reader copied it from the ring, checked and split into its
// fields in a single pass, so that a decoder reaches any field without scanning the
// sentence again.
#pragma once
#include <cstdint>

// NMEA's longest line: 82 characters from "$" up to the line end. Receivers of today
// come close to it (an RTK receiver puts its "*" at column 79); a longer line is no
// sentence at all.
constexpr int NMEA_LINE_MAX = 82;
// An 82-character line has fewer than 82 commas.
constexpr int SENTENCE_FIELDS_MAX = NMEA_LINE_MAX;

struct Sentence {
  // From the tag's last character up to the line end, as read_sentence copies it; one
  // character more than a line may hold tells a line that is too long.
  char text[NMEA_LINE_MAX + 2];
  int field_count;
  std::uint8_t field_start[SENTENCE_FIELDS_MAX];
  std::uint8_t field_length[SENTENCE_FIELDS_MAX];
  // The line was whole: within NMEA's length, and its checksum ("*hh", hex of either
  // case, ending the sentence) is the XOR of every character between "$" and "*". A
  // sentence without one counts as whole when a line end ended it; one that ran into
  // the "$" of the next sentence may have been cut short and is not.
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
