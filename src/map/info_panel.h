// The information panel beside the map.
#pragma once

void draw_panel_frame();
void update_panel();
void draw_declutter_status();
// Redraws the scale and compass lines of the panel.
void draw_scale_compass();
