// Reading the fields of a receiver sentence and building the fixed-width texts of a fix
// from them. Every function writes within the sizes it is given, whatever the input.
#pragma once

// Copies field n of a comma-separated sentence (field 0 runs up to the first comma) into
// `out`: up to a comma, a carriage return, the end of the text, or `max` characters.
// `out` holds max + 1. A sentence with fewer than n commas gives an empty field.
void get_field(char* out, int n, const char* sentence, int max);
// 1 if each of the first `length` characters of text is a digit or a blank.
int all_digits(const char* text, int length);

// The text of `field` up to its decimal point, into `out` (size out_size).
void cut_at_point(char* out, int out_size, const char* field);
// The characters of `field` other than ".", at most `max_scan` of them scanned, into
// `out` (size out_size): a position's digits.
void digits_without_point(char* out, int out_size, const char* field, int max_scan);
// Trims blanks on both sides of `raw` and right-aligns it with leading "0" in `width`
// characters; a longer text keeps its rightmost characters. `out` holds width + 1.
void right_align_zero(char* out, int width, const char* raw);
// The value of the leading digits of a text (0 when there are none).
int leading_number(const char* text);
// Whether text is one or more digits and nothing else.
bool only_digits(const char* text);

// The NMEA checksum: a sentence with "*hh" (hex, either case) after its data is good
// when hh is the XOR of every character between "$" and "*". `tag` is the sentence's
// tag as it was found ("$GNRMC"); `text` is what the reader copied, from the tag's last
// character on. A sentence without "*" has nothing to check and counts as good.
bool checksum_good(const char* tag, const char* text);
