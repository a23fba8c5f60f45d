// The map-mode functions that are not built yet; each returns at once.
#include "map/map_data.h"
#include "map/map_mode.h"
#include "map/map_view.h"

void map_mode() {}
void verify_position_screen() {}
int demo_setup_screen() { return 0; }
void map_buffers_init(std::int16_t) {}
void set_scale(double) {}
