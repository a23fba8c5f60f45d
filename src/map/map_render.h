// The figures of a map frame around the aircraft: its symbol (or range circle and clock
// bars), the CDI leg or the selected-course lines and the plan's legs, and the compass.
// The frame's order is the map-mode loop's.
#pragma once
#include <cstdint>

void draw_aircraft();
// (row0, col0) is the aircraft's screen point, track the true track at the top.
void draw_leg_lines(int row0, int col0, double lat, double lon, double track);
void draw_compass();
// A line from the screen point (row, col) to the point dist_nm away on true bearing brg
// when bearing up is at the top of the screen there (`up_bearing_at` of the point the line
// is drawn from, map_view.h); mode is handed on.
void draw_polar_line(std::int16_t row, std::int16_t col, double dist_nm, double brg, double up,
                     std::int16_t mode);
