// Map mode and the screens of the operation-mode menu.
#pragma once

void map_mode();
void verify_position_screen();
int demo_setup_screen();  // 1 when the demonstration was set up
