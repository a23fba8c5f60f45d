// The compass: its labels every 30 degrees, "000" on the lubber line for a magnetic track
// of 0, and its span on each machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings.h"
#include "map/declutter.h"
#include "map/gfx/gfx.h"
#include "map/map_render.h"
#include "map/map_view.h"
#include "nav/nav_state.h"
#include "platform/profile.h"
#include "platform/text_trace.h"

namespace {

std::vector<std::string> labels;
void record_label(const pal::TextTrace& t) {
  labels.push_back(std::string(reinterpret_cast<const char*>(t.text), static_cast<std::size_t>(t.length)) + " " +
                   std::to_string(t.row) + " " + std::to_string(t.col));
}

std::vector<std::string> compass_labels(const MachineProfile& profile, double aspect, double track, int mag_var) {
  set_machine(profile);
  settings = SettingsRecord{};
  settings.aspect_ratio = aspect;
  settings.declutter = declutter_bit::COMPASS;
  set_scale(30);
  nav_state = NavState{};
  nav_state.track = track;
  nav_state.map_track = track;  // moving: the map is up the track
  nav_state.mag_var = static_cast<std::int16_t>(mag_var);
  gfx_set_clip(gfx_map_window());
  labels.clear();
  pal::set_text_trace_listener(record_label);
  draw_compass();
  pal::set_text_trace_listener(nullptr);
  set_machine(machine_profile_100);
  return labels;
}

TEST(Compass, LabelsEveryThirtyDegreesAndZeroOnTheLubberLine) {
  // Track 10 true with 10 east: magnetic 0. The label straight ahead sits
  // trunc((160 / 0.83 - 19) x 0.83) = 144 rows up, 8 columns left.
  const std::vector<std::string> palmtop = compass_labels(machine_profile_100, 0.83, 10, -10);
  ASSERT_EQ(palmtop.size(), 5u);
  EXPECT_EQ(palmtop[0].substr(0, 3), "300");
  EXPECT_EQ(palmtop[2], "000 16 191");
  EXPECT_EQ(palmtop[4].substr(0, 3), "060");
  // The PC spans 30 degrees either side.
  const std::vector<std::string> pc = compass_labels(machine_profile_pc, 0.83, 0, 0);
  ASSERT_EQ(pc.size(), 3u);
  EXPECT_EQ(pc[0].substr(0, 3), "330");
  EXPECT_EQ(pc[1], "000 16 191");
  EXPECT_EQ(pc[2].substr(0, 3), "030");
  // Off, it draws nothing.
  settings.declutter = 0;
  labels.clear();
  draw_compass();
  EXPECT_TRUE(labels.empty());
}

}  // namespace
