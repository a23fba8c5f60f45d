// The user waypoint file USER.DB and its editor.
#pragma once

// Runs one operation of the User Waypoints menu: 'A', 'R', 'M', 'D' or 'L'.
void user_waypoint_screen(char mode);
