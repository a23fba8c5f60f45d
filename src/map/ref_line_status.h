// The reference-line status window: bearing and distance to the reference waypoint or the
// selected runway end, and for an ILS its frequency and fix.
#pragma once

// The selected runway end of this frame (drawn by the runway lines), for the window.
void set_runway_end(double lat, double lon);
// Draws the window over the map's lower right corner (the narrow screen: one line at the
// top of the map) when "Show Ref line Status Window" is "Y".
void draw_ref_status();
