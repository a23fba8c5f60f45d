// The flight computer and the pilot's records, reached from the menus.
#pragma once

int density_altitude_screen(const char* title_prefix);  // 1 done, 0 cancelled
int tas_screen(const char* title_prefix);               // 1 done, 0 cancelled
void winds_aloft_screen();
void time_estimates_screen();
void fuel_burn_screen();
void crosswind_screen();
void flight_times_screen();
// How the logbook is opened: its menu, or the quick entry after a flight.
enum class LogbookEntry { menu, quick };
void logbook(LogbookEntry entry);
void check_lists();
