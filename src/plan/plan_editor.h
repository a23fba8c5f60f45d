// The parts of the flight plan editor that adding a waypoint uses.
#pragma once

struct Waypoint;

// Clears the screen and draws the plan table page; returns the table rows drawn.
int draw_plan_table(int page);
// The ident entry on screen row `row` from column `col`: writes the typed ident into
// `ident`. Returns 1 when an ident was typed; a facility-name or city search also fills
// `waypoint` (its ident is left blank otherwise). Returns 0 when nothing is to be added.
// An airway insertion moves `index` to the placeholder entry that is to be removed.
int enter_ident(int& index, Waypoint& waypoint, char* ident, int col, int row);
// The confirmation after an interactive insertion: type, ident, name and "ACCEPTED".
void show_accepted_screen(const Waypoint& waypoint);
