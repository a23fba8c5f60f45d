// Building the fixed-width texts of a fix from the fields of a receiver sentence. Every
// function writes within the sizes it is given, whatever the input.
#pragma once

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
// The number of the two characters of `text` at `from` (text holds from + 2 of them).
int two_digits(const char* text, int from);
// A receiver's date "ddmmyy" as its digits say (80 to 99 are 19xx), whatever day they
// name: false, and nothing set, unless the text is exactly six digits.
bool ddmmyy_digits(const char* ddmmyy, int& year, int& month, int& day);
// The same, when the six digits name a day of the calendar.
bool ddmmyy_date(const char* ddmmyy, int& year, int& month, int& day);
