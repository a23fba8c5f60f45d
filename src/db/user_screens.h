// The parts of the user waypoint editor that have screens of their own.
#pragma once
#include <cstdint>
#include <cstdio>

// The Relative Add entry: a reference waypoint, a distance and a magnetic direction from
// it, and the variation to turn that direction true. Returns 1 with the new position and
// variation, 0 when the pilot cancelled or the reference was not found.
int enter_relative_position(std::int32_t& lat, std::int32_t& lon, int& var);

// Lists the open USER.DB twelve waypoints to a page.
void list_user_waypoints(std::FILE* file);
