// The information panel beside the map.
#pragma once

// Redraws the scale and compass lines of the panel.
void draw_scale_compass();
