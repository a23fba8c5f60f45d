// The database functions that are not built yet; each returns at once.
#include "db/user_waypoints.h"

void user_waypoint_screen(char) {}
