// The map-mode functions that are not built yet; each returns at once.
#include "map/airspace_cache.h"
#include "map/info_panel.h"
#include "map/map_data.h"
#include "map/map_mode.h"

void map_mode() {}
void map_buffers_init(std::int16_t) {}
// Seams of the airspace cache and the information panel, which the projection calls.
void empty_airspace_cache() {}
void draw_scale_compass() {}
