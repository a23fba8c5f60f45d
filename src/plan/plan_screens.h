// The planning screens reached from the Flight Plan and Setup menus.
#pragma once

void save_plan_file();
enum class PlanFileChoice { remove, load };
void choose_plan_file(PlanFileChoice choice);
int planned_wind_screen();        // 27 left with Esc, 13 stored
void vnav_profile_screen();
