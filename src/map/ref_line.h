// The reference line and the track line on the map.
#pragma once

// Draws the track line and the reference line; (row0, col0) is the aircraft's screen
// point, track the true track at the top of the screen.
void draw_ref_line(int row0, int col0, double lat, double lon, double track);
