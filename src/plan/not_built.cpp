// The planning functions that are not built yet. Each returns at once, so that the menus
// and start-up can call them; the real function replaces its line here.
#include "plan/flight_plan.h"
#include "plan/plan_screens.h"

void load_flight_plan(std::FILE*) {}
void save_flight_plan(std::FILE* file) { std::fclose(file); }
void reverse_plan() {}
void run_plan_editor() {}
void save_plan_file() {}
void choose_plan_file(int) {}
int planned_wind_screen() { return 27; }
void vnav_profile_screen() {}
