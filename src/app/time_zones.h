// The program's time zone and the pilot's home zone, North American daylight saving,
// moving the DOS clock between zones, and the running clock line.
#pragma once
#include <cstdint>

// The zone's offset from UTC in hours, daylight saving included when in effect now. An
// empty letter (blank or NUL) runs the zone chooser and stores the choice (27 when left
// with Esc). A letter that is not a zone ends the program with "Invalid time zone code.".
int zone_offset(char& zone_letter);
// True when the letter is one of the zones.
bool zone_known(char zone_letter);
// 1 when North American daylight saving is in effect at the DOS clock's date and time,
// by the rule of the clock's year (from 2007: second Sunday of March to first Sunday of
// November; before: first Sunday of April to last Sunday of October; 02:00 local).
int is_dst();
// The DOS clock, which runs in the program's time zone, taken back to UTC, in
// milliseconds since 1970 (as pal::dos_clock_ms counts them); a zone not known: as is.
std::int64_t utc_clock_ms();
// "est", "edt", ..., "utc"; one shared buffer, overwritten by the next call.
const char* zone_name(char letter);
// Moves the DOS date and time by to_offset - from_offset hours.
void shift_clock(int from_offset, int to_offset);
// Shows the clock line at (row, col) until a key is waiting; the key is not read.
void show_clock_until_key(int row, int col, int warnings);
// The setup menu's "Time/Time Zone" entry.
void time_date_menu();

// Callbacks of the DATE field of "Set time & date" (yymmdd): a blank typed fills in
// today's date; the check accepts a blank field or a date of the years 1980 to 2079 (80
// to 99 are 19xx, 00 to 79 are 20xx).
int clock_date_keys(int key, char* edit_text, int pos, int field_index, int extended);
int valid_clock_date(char* text, int field_index);
