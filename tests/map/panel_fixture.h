// A map screen in graphics mode with the navigation state, targets and settings reset,
// the clock at 12:00 and the panel's texts recorded.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "app/program_state.h"
#include "app/settings.h"
#include "map/display_state.h"
#include "map/gfx/gfx.h"
#include "map/map_view.h"
#include "nav/nav_state.h"
#include "nav/targets.h"
#include "panel_trace.h"
#include "platform/profile.h"
#include "platform/video.h"
#include "support/test_host.h"

class PanelTest : public ::testing::Test {
 protected:
  void use_machine(const MachineProfile& profile) {
    set_machine(profile);
    pal::video_set_mode(profile.graphics_mode);
    std::memset(gfx_frame_image(), 0, static_cast<std::size_t>(profile.video_bytes));
    gfx_set_clip(gfx_full_screen());
    gfx_context = 0;
    settings = SettingsRecord{};
    settings.aspect_ratio = 0.83;
    settings.auto_sequence = 'Y';
    std::strcpy(settings.trend_lead_time, "000");
    std::strcpy(settings.tca_border_scale_text, "40");
    gfx_aspect_ratio = settings.aspect_ratio;
    set_scale(30);
    nav_state = NavState{};
    nav_state.lat = 42.0;
    nav_state.lon = 71.0;
    active_leg = ActiveLeg{};
    info_waypoint = InfoWaypoint{};
    vnav_target = VnavTarget{};
    ref_line = RefLine{};
    track_line = TrackLine{};
    use_avg_speed = 0;
    op_mode = DEMO;
    trace.clear();
  }
  void SetUp() override { use_machine(machine_profile_100); }
  void TearDown() override { set_machine(machine_profile_100); }

  TestHost host;  // the clock stands at 12:00
  PanelTrace trace;
};
