// The map window of each map layout (MachineProfile::map_layout): where map mode puts the
// aircraft and clips the map. The graphics primitives take their map window from here and
// map mode its projection, so the two cannot differ.
#pragma once

// The fixed screen geometry of the map window on one machine, in pixels.
struct MapGeometry {
  int aircraft_row;  // AIRCRAFT_ROW: screen row of the aircraft's reference point
  int aircraft_col;  // AIRCRAFT_COL
  int window_top, window_bottom, window_left, window_right;  // clip window of map content
  int window_rows;   // rows the map scale stands for (the window's height)
  int rows_above;    // from the aircraft to the top of the window
  int rows_below;    // from the aircraft to the bottom of the window
  int half_width;    // columns from the aircraft to the side of the window
};

// The geometry of this machine's map layout.
const MapGeometry& map_geometry();
