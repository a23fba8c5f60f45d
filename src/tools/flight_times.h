// Durations between block times and their logbook form, and the rule that ties the
// take-off and landing detection to the automatic times the pilot keeps.
#pragma once
#include <cstdint>

// Minutes from `start` to `end`, 0 to 1439: both are times of day "hhmm" (or "hh:mm",
// exactly 5 characters). An end before the start passed midnight. Blanks or text that is
// not a number count as 0.
std::int16_t elapsed_minutes(const char* start, const char* end);

// Minutes as hours and tenths of an hour; 3 to 5 minutes into a tenth round up
// (2 min 0.0, 3 min 0.1, 57 min 1.0, 90 min 1.5).
void hours_tenths(int minutes, std::int16_t& hours, std::int16_t& tenths);

// Trims both automatic times of blanks and sets the detection states from them: no
// take-off time empties the landing time and re-arms both (0); a take-off time makes
// take-off done (3), and a landing time too makes landing done (3).
void settle_auto_times();
