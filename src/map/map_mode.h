// Map mode and the screens of the operation-mode menu.
#pragma once
#include <cstdint>

// The logbook's quick entry, which leaving map mode offers after a flight; the logbook,
// beside map mode, gives it at start-up.
void set_quick_logbook_entry(void (*entry)());
// Runs map mode until the pilot presses Esc on an empty command strip.
void map_mode();
void verify_position_screen();
int demo_setup_screen();  // 1 when the demonstration was set up

// Fills the popup window with the command menu that fits what has been typed.
void draw_command_menu();
// One cycle of map mode: the frame and, when one is pending, the command. Returns what
// run_command returned (27 ends map mode), or 0.
int map_cycle();
