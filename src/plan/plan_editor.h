// The flight plan editor: its table, the ident entry and the confirmation that adding a
// waypoint uses, and the plan view.
#pragma once

struct Waypoint;

// Entries shown on one page of the table (page p shows entries 14p to 14p + 13).
constexpr int PLAN_PAGE_ROWS = 14;

// 0 the ground speed and track view, 1 the airway and MEA view. The editor sets it to 0
// when it opens; the table drawing reads it.
extern int table_view;

// Clears the screen and draws the plan table page; returns the table rows drawn.
int draw_plan_table(int page);
// The ident entry on screen row `row` from column `col`: writes the typed ident into
// `ident` (room for 6). Returns 1 when an ident was typed; a facility-name or city search
// also fills `waypoint` (its ident is left blank otherwise). Returns 0 when nothing is to
// be added. An airway insertion moves `index` to the placeholder entry that is to be
// removed.
int enter_ident(int& index, Waypoint& waypoint, char* ident, int col, int row);
// The confirmation after an interactive insertion: type, ident, name and "ACCEPTED".
void show_accepted_screen(const Waypoint& waypoint);
// The whole plan drawn on the graphics screen until a key is pressed (two entries at
// least); every map setting it changes is restored.
void show_plan_view();
