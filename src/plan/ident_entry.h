// Naming the waypoint that adding a waypoint in the editor adds, and its confirmation.
#pragma once

struct Waypoint;

// The ident entry on screen row `row` from column `col`: writes the typed ident into
// `ident` (room for 6). Returns 1 when an ident was typed; a facility-name or city search
// also fills `waypoint` (its ident is left blank otherwise). Returns 0 when nothing is to
// be added. An airway insertion moves `index` to the placeholder entry that is to be
// removed.
int enter_ident(int& index, Waypoint& waypoint, char* ident, int col, int row);
// The confirmation after an interactive insertion: type, ident, name and "ACCEPTED".
void show_accepted_screen(const Waypoint& waypoint);
