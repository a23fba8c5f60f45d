// The planning functions that are not built yet. Each returns at once, so that the menus
// and start-up can call them; the real function replaces its line here.
#include "db/records.h"
#include "plan/flight_plan.h"
#include "plan/plan_editor.h"
#include "plan/plan_screens.h"

void run_plan_editor() {}
// The editor's table and ident entry: without them an interactive add adds nothing.
int draw_plan_table(int) { return 0; }
int enter_ident(int&, Waypoint&, char*, int, int) { return 0; }
void show_accepted_screen(const Waypoint&) {}
