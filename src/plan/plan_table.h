// The editor's table of the plan, which adding a waypoint draws before it asks for the
// ident.
#pragma once

// Entries shown on one page of the table (page p shows entries 14p to 14p + 13).
constexpr int PLAN_PAGE_ROWS = 14;

// 0 the ground speed and track view, 1 the airway and MEA view. The editor sets it to 0
// when it opens; the table drawing reads it.
extern int table_view;

// Clears the screen and draws the plan table page; returns the table rows drawn.
int draw_plan_table(int page);
