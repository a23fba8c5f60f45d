// alert.db (ours) on any bytes: read whole as the program reads it at start-up, then one
// alert check of a cycle from each airspace's first point and from far away, in every
// direction of a track line up to the longest, and the popup's lines made.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "app/program_state.h"
#include "fuzz_input.h"
#include "map/airspace_alerts.h"
#include "map/alert_areas.h"
#include "nav/nav_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = fuzz::input_file(data, size);
  if (!file) return 0;
  load_alert_file(file);
  std::fclose(file);
  reset_airspace_alerts();
  op_mode = DEMO;
  set_alert_minutes(10);
  std::size_t probes = 0;
  for (const AlertArea& area : alert_areas()) {
    if (++probes > 16) break;
    const Vec3& p = area.shape.points[0];
    nav_state.lat = std::asin(p.z < -1 ? -1 : p.z > 1 ? 1 : p.z) * 57.29577951308232;
    nav_state.lon = -std::atan2(p.y, p.x) * 57.29577951308232;
    nav_state.track = static_cast<double>(probes * 47 % 360);
    nav_state.ground_speed = static_cast<double>(probes * 61 % 1000);
    check_airspace_alerts();
    airspace_alert_view();
  }
  nav_state.lat = 89.9;
  nav_state.lon = 179.99;
  nav_state.track = 90;
  nav_state.ground_speed = 999;
  check_airspace_alerts();
  airspace_alert_view();
  return 0;
}
