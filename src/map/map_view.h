// The map's scale and screen geometry.
#pragma once

// Sets the map scale in nautical miles and the screen geometry that follows from it.
void set_scale(double scale_nm);
