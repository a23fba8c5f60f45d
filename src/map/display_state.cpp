#include "map/display_state.h"

RefLine ref_line{};
TrackLine track_line{};
int use_avg_speed = 0;
