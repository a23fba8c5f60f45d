#include "map/display_state.h"

RefLine ref_line{};
TrackLine track_line{};
int use_avg_speed = 0;

void reset_display_state() {
  ref_line = RefLine{};
  track_line = TrackLine{};
  use_avg_speed = 0;
}
