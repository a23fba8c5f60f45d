#include "platform/map_layout.h"

#include "platform/profile.h"

namespace {

// One row per MapLayout; the information panel stands to the right of the window.
constexpr MapGeometry MAP_GEOMETRIES[] = {
    {   // wide: 640 x 200
        .aircraft_row = 160, .aircraft_col = 199,
        .window_top = 1, .window_bottom = 198, .window_left = 1, .window_right = 399,
        .window_rows = 198, .rows_above = 159, .rows_below = 38, .half_width = 198,
    },
    {   // small_95lx: 240 x 128
        .aircraft_row = 110, .aircraft_col = 77,
        .window_top = 1, .window_bottom = 126, .window_left = 1, .window_right = 154,
        .window_rows = 126, .rows_above = 109, .rows_below = 16, .half_width = 76,
    },
};

}  // namespace

const MapGeometry& map_geometry() { return MAP_GEOMETRIES[static_cast<int>(machine().map_layout)]; }
