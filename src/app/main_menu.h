// The tree of one-letter menus the pilot works through on the ground.
#pragma once

// Waits for a key and returns it in upper case when it is one of `keys`, or 27 for Esc.
// With show_clock set the clock line runs at row 0 column 16 meanwhile.
int menu_choice(const char* keys, int show_clock);
// "NO FLIGHT PLAN", "LOCAL:" and the ident, or the first and last idents.
void show_plan_name(int row, int col);
// Returns when the pilot confirms exit.
void run_main_menu();
