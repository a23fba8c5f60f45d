// One cycle of map mode: the frame drawn off screen in a fixed order and presented in one
// copy; a command completed meanwhile cuts the drawing short and runs at once.
#include "app/settings.h"
#include "link/nav_fix.h"
#include "map/airspace.h"
#include "map/airspace_alerts.h"
#include "map/command_interpreter.h"
#include "map/command_strip.h"
#include "map/declutter.h"
#include "map/gfx/gfx.h"
#include "map/info_panel.h"
#include "map/map_data.h"
#include "map/map_mode.h"
#include "map/map_render.h"
#include "map/map_targets.h"
#include "map/map_view.h"
#include "map/nearest_list.h"
#include "map/nmea_report.h"
#include "map/pending_command.h"
#include "map/ref_line.h"
#include "map/ref_line_status.h"
#include "nav/nav_state.h"
#include "tracklog/track_log.h"

namespace {

void clear_map_area() {
  const ClipWindow map = gfx_map_window();
  gfx_clear_rect(map.clip_top, map.clip_left, map.clip_bottom, map.clip_right);
}

// The map content of the frame; false when a command became pending on the way.
bool draw_map_content() {
  const MapGeometry& g = map_geometry();
  const NavState& n = nav_state;
  gfx_set_clip(gfx_map_window());
  clear_target_marks();
  compute_view_box();
  if (settings.map_scale > settings.target_only_scale_saved) {
    // Large scales: airspace alone, found by scanning sua.db.
    sua_frame_begin(g.aircraft_row, g.aircraft_col, n.lat, n.lon, n.map_track);
    sua_select();
    if (!command_pending()) draw_sua(g.aircraft_row, g.aircraft_col, n.lat, n.lon, n.map_track, n.mag_var);
  } else if (!declutter_on(declutter_bit::TARGET_ONLY)) {
    map_data_pass(g.aircraft_row, g.aircraft_col, n.lat, n.lon, n.map_track, n.mag_var);
  }
  if (command_pending()) return false;
  place_special_points(g.aircraft_row, g.aircraft_col, n.lat, n.lon, n.map_track, n.mag_var);
  if (command_pending()) return false;
  keep_plan_distances(n.lat, n.lon);
  draw_aircraft();
  draw_leg_lines(g.aircraft_row, g.aircraft_col, n.lat, n.lon, n.map_track);
  draw_ref_line(g.aircraft_row, g.aircraft_col, n.lat, n.lon, n.map_track);
  draw_compass();
  // Last of the map content, so that nothing of the map covers the status.
  draw_ref_status();
  return true;
}

void draw_overlays_and_present() {
  gfx_set_clip(gfx_full_screen());
  draw_command_menu();
  refresh_nearest_list();
  show_airspace_alert();
  popup_window(0, "");
  if (settings.show_declutter_status == 'Y') draw_declutter_status();
  update_panel();
  gfx_present();
}

// A stopped track log is told once on the strip, when the pilot is not typing there.
void tell_track_log_stopped() {
  if (!track_log_stop_untold() || prompt_type != PROMPT_COMMAND || command_strip.cmd_len > 0 ||
      command_strip.cmd_ok)
    return;
  set_prompt(PROMPT_TRACK_LOG_OFF);
  told_track_log_stopped();
}

}  // namespace

int map_cycle() {
  auto_scale_step();
  clear_map_area();
  nav_update();
  tell_track_log_stopped();
  if (!abort_request) check_airspace_alerts();
  if (!abort_request) {
    if (draw_map_content()) draw_overlays_and_present();
    write_nmea_report();
  }
  return command_strip.cmd_ok ? run_command() : 0;
}
