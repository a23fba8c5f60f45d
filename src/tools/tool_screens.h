// The flight computer and the pilot's records, reached from the menus.
#pragma once

int density_altitude_screen(const char* title_prefix);  // 1 done, 0 cancelled
int tas_screen(const char* title_prefix);               // 1 done, 0 cancelled
void winds_aloft_screen();
void time_estimates_screen();
void fuel_burn_screen();
void crosswind_screen();
void flight_times_screen();
void logbook(int mode);  // 0 the logbook menu, 1 the quick entry after a flight
void check_lists();
