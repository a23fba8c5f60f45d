#include "map/map_frame_layout.h"

#include "platform/profile.h"

namespace {

const MapFrameLayout MAP_FRAME_LAYOUTS[] = {
    {.profile = &machine_profile_100, .label_below_rows = 10, .label_other_below_rows = 8,
     .label_beside_cols = 12, .label_char_half_cols = 3, .sua_label_anchor_cols = 8,
     .sua_label_line_rows = 4, .sua_label_char_cols = 4, .aircraft_symbol_below_rows = 5,
     .compass_span_deg = 60, .plan_view_stars = false, .sua_header_cap = 50, .sua_element_cap = 350},
    // The 6-pixel font: labels closer to their symbols; a cache twice as large.
    {.profile = &machine_profile_95, .label_below_rows = 8, .label_other_below_rows = 8,
     .label_beside_cols = 10, .label_char_half_cols = 3, .sua_label_anchor_cols = 6,
     .sua_label_line_rows = 3, .sua_label_char_cols = 3, .aircraft_symbol_below_rows = 5,
     .compass_span_deg = 60, .plan_view_stars = true, .sua_header_cap = 100, .sua_element_cap = 600},
    // The PC's compass spans 30 degrees either side.
    {.profile = &machine_profile_pc, .label_below_rows = 10, .label_other_below_rows = 8,
     .label_beside_cols = 12, .label_char_half_cols = 3, .sua_label_anchor_cols = 8,
     .sua_label_line_rows = 4, .sua_label_char_cols = 4, .aircraft_symbol_below_rows = 5,
     .compass_span_deg = 30, .plan_view_stars = false, .sua_header_cap = 50, .sua_element_cap = 350},
};

}  // namespace

const MapFrameLayout& map_frame_layout() {
  for (const MapFrameLayout& layout : MAP_FRAME_LAYOUTS)
    if (layout.profile == &machine()) return layout;
  return MAP_FRAME_LAYOUTS[0];  // a profile of tests: the HP 100LX's
}
