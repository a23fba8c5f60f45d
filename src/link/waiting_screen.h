// What the reader shows while it has no fix: "n-WAITING FOR NAV" on row 2, what is wrong
// with the receiver source in plain words below it, and the five texts of a rejected fix
// for diagnosis. Printed at the cursor, so that it also shows over the map.
#pragma once
#include <string>

struct NavFix;

// 1: no byte came while a sentence was copied; 2: no sentence of the kind wanted;
// 3: a sentence without a usable fix.
void show_waiting(int reason);
// The waiting message at once, not after the wait's time-out, when the source cannot be
// opened, went away or says it waits; once per wait for each thing it says (`shown` is
// the wait's own record of what was shown).
void show_source_problem_at_once(int reason, std::string& shown);
void show_fix_diagnosis(const NavFix& fix);
// Blanks the rows that show_waiting uses for the source's trouble.
void clear_source_problem();
