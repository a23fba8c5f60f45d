// The map-mode functions that are not built yet; each returns at once.
#include "map/airspace_cache.h"
#include "map/map_data.h"
#include "map/map_mode.h"

void map_mode() {}
void map_buffers_init(std::int16_t) {}
// The seam of the airspace cache, which the projection calls.
void empty_airspace_cache() {}
