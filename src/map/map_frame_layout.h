// What the map's drawing lays out differently on each machine besides the window
// geometry (map_view.h): label offsets for the 8-pixel and the 6-pixel font, the compass
// span, the airspace cache sizes. One row per machine profile.
#pragma once
#include <cstdint>

struct MachineProfile;

struct MapFrameLayout {
  const MachineProfile* profile;
  // Map point labels: below a symbol (airports, user waypoints) and beside one (navaids,
  // intersections), as offsets from the symbol's centre.
  int label_below_rows;        // airports and "*" waypoints
  int label_other_below_rows;  // features of other types
  int label_beside_cols;       // NDBs, VORs, intersections
  int label_char_half_cols;    // a label is centred by len x this to the left
  // Airspace labels: the anchor left of the element's point, the rows of the two lines
  // above and below it, and the columns per character of length difference.
  int sua_label_anchor_cols;
  int sua_label_line_rows;
  int sua_label_char_cols;
  int aircraft_symbol_below_rows;  // the symbol's centre below the aircraft's point
  int compass_span_deg;            // the compass spans this either side of straight ahead
  bool plan_view_stars;            // the plan view shows targets and VORs alone, as stars
  std::uint16_t sua_header_cap;    // airspace cache in map mode and the plan view
  std::uint16_t sua_element_cap;
};

// The row of this machine.
const MapFrameLayout& map_frame_layout();
