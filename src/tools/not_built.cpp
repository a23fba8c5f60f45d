// The tools that are not built yet; each returns at once (a screen that returns 0 counts
// as cancelled, so the E6B sequences stop after it).
#include "tools/tool_screens.h"

int density_altitude_screen(const char*) { return 0; }
int tas_screen(const char*) { return 0; }
void winds_aloft_screen() {}
void time_estimates_screen() {}
void fuel_burn_screen() {}
void crosswind_screen() {}
void flight_times_screen() {}
void logbook(int) {}
void check_lists() {}
