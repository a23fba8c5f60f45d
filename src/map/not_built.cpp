// The map-mode functions that are not built yet; each returns at once.
#include <cstring>

#include "map/airspace_cache.h"
#include "map/command_strip.h"
#include "map/info_panel.h"
#include "map/map_data.h"
#include "map/map_mode.h"

void map_mode() {}
void map_buffers_init(std::int16_t) {}
// Seams of the airspace cache and the information panel, which the projection calls.
void empty_airspace_cache() {}
void draw_scale_compass() {}
// The panel's command strip: the strip's state changes, nothing is drawn yet.
void show_prompt(const char* text) {
  command_strip.cmd_x = static_cast<std::int16_t>(426 + 16 * std::strlen(text));
  command_strip.cmd_ok = 0;
  command_strip.cmd_len = 0;
}
void echo_command() {}
void popup_window(int, const char*) {}
