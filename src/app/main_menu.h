// The tree of one-letter menus the pilot works through on the ground.
#pragma once

// "NO FLIGHT PLAN", "LOCAL:" and the ident, or the first and last idents.
void show_plan_name(int row, int col);
// Returns when the pilot confirms exit.
void run_main_menu();
