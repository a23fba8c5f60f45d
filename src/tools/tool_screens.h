// The flight computer and the pilot's records, reached from the menus.
#pragma once
#include <string>

int density_altitude_screen(const char* title_prefix);  // 1 done, 0 cancelled
int tas_screen(const char* title_prefix);               // 1 done, 0 cancelled
void winds_aloft_screen();
void time_estimates_screen();
void fuel_burn_screen();
void crosswind_screen();
void flight_times_screen();
// How the logbook is opened: its menu, or the quick entry after a flight.
enum class LogbookEntry { menu, quick };
// The quick entry's remarks name `track_file_name` (the flight's track) when they have
// room; empty names none.
void logbook(LogbookEntry entry, const std::string& track_file_name = "");
void check_lists();
