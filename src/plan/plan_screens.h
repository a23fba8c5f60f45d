// The planning screens reached from the Flight Plan and Setup menus.
#pragma once

void save_plan_file();
void choose_plan_file(int mode);  // 1 load, 0 delete
int planned_wind_screen();        // 27 left with Esc, 13 stored
void vnav_profile_screen();
