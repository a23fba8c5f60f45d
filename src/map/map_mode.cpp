// Entering and leaving map mode; the cycles in between are map_cycle's.
#include <cstdio>
#include <cstring>

#include "app/settings.h"
#include "app/program_state.h"
#include "db/airport_index.h"
#include "link/nav_fix.h"
#include "link/serial.h"
#include "map/airspace.h"
#include "map/command_strip.h"
#include "map/display_state.h"
#include "map/gfx/gfx.h"
#include "map/info_panel.h"
#include "map/keyboard_handler.h"
#include "map/map_frame_layout.h"
#include "map/map_mode.h"
#include "map/map_view.h"
#include "nav/nav_state.h"
#include "nav/nav_update.h"
#include "plan/flight_plan.h"
#include "platform/keyboard.h"
#include "platform/profile.h"
#include "platform/service.h"
#include "tracklog/track_log.h"
#include "ui/screen.h"

namespace {

constexpr double RESET_QUESTION_BELOW_KT = 20.0;
void (*quick_logbook_entry)() = nullptr;

// One key; an extended key's second code is read with it.
int answer_key() {
  const int key = read_key();
  if (key == 0) read_key();
  return key;
}

bool is_yes(int key) { return key == 'Y' || key == 'y'; }

bool time_set(const char* text) { return text[0] != '\0' && text[0] != ' '; }

// On the ground with automatic times from an earlier flight: the pilot may start afresh.
void offer_times_reset() {
  SettingsRecord& s = settings;
  if (nav_state.ground_speed >= RESET_QUESTION_BELOW_KT ||
      !(time_set(s.auto_takeoff_time) || time_set(s.auto_landing_time)))
    return;
  clear_screen();
  put_text(6, 6, "RESET AUTO T/O & LAND TIMES?", 'N');
  put_text(8, 2, "PRESS Y TO RESET, ANY OTHER KEY = NO", 'N');
  if (is_yes(answer_key())) {
    s.takeoff_state = 0;
    s.landing_state = 0;
    s.auto_takeoff_time[0] = '\0';
    s.auto_landing_time[0] = '\0';
  }
  clear_screen();
}

void build_map_screen() {
  const ClipWindow full = gfx_full_screen();
  gfx_set_clip(full);
  popup_window(-1, "");
  set_video_mode(machine().graphics_mode);
  gfx_clear_rect(full.clip_top, full.clip_left, full.clip_bottom, full.clip_right);
  draw_panel_frame();
  gfx_present();
  // Printed on the graphics screen; the first frame covers it.
  set_cursor(7, 5);
  print_text("INITIALIZING...");
}

// After a flight in NAV mode with both automatic times: the logbook entry from them.
void offer_quick_logbook_entry() {
  const SettingsRecord& s = settings;
  if (!time_set(s.auto_takeoff_time) || !time_set(s.auto_landing_time) || op_mode == DEMO) return;
  clear_screen();
  put_text(6, 7, "CREATE QUICK LOGBOOK ENTRY?", 'N');
  put_text(8, 0, "PRESS Y FOR LOGBOOK, ANY OTHER KEY = NO", 'N');
  if (!is_yes(answer_key())) return;
  char engine_start[5];
  read_setting_text(settings_offset::ENGINE_START, 4, engine_start);
  char now[] = "hhmi";
  fill_date_time(now);
  write_setting_text(settings_offset::ENGINE_START, 16, "%-4.4s%-4.4s%-4.4s%-4.4s", engine_start,
                     s.auto_takeoff_time, s.auto_landing_time, now);
  if (quick_logbook_entry) quick_logbook_entry();
}

// The demonstration aircraft moves once a clock second, so a cycle in DEMO mode waits for
// the next second, as one in NAV mode waits for the next fix; a command typed meanwhile
// ends the wait.
void wait_for_demo_step() {
  if (op_mode != DEMO) return;
  const std::int32_t second = nav_state.fix_time;
  while (clock_seconds() == second && !command_strip.cmd_ok) pal::service();
}

void leave_map_mode() {
  sua_buffers(-1, -1);
  unhook_keyboard();
  pal::bios_flush_keys();
  if (op_mode == NAV) serial_stop();
  end_track_session();
  set_video_mode(machine().text_mode);
  offer_quick_logbook_entry();
  // Declutter and auto-scaling changes made in map mode end here unless they were saved.
  settings.declutter = read_declutter();
  settings.auto_scale = read_auto_scale();
}

}  // namespace

void set_quick_logbook_entry(void (*entry)()) { quick_logbook_entry = entry; }

void map_mode() {
  if (op_mode == NAV) {
    serial_start();
    begin_track_session(machine().program);
  }
  clear_screen();
  put_text(6, 7, "Checking Nav Connection...", 'N');
  nav_update();
  if (op_mode == NAV) offer_times_reset();
  if (abort_request) {
    answer_key();
    if (op_mode == NAV) serial_stop();
    end_track_session();
    return;
  }
  settings.declutter = read_declutter();
  track_line.track_lat = 0.0;
  compute_legs();
  const MapFrameLayout& layout = map_frame_layout();
  sua_buffers(layout.sua_header_cap, layout.sua_element_cap);
  database_airports();  // the nearest airports' index, read once a run before the first N
  set_scale(settings.map_scale);
  empty_position_history();
  build_map_screen();
  hook_keyboard();
  set_prompt(PROMPT_COMMAND);
  while (map_cycle() != 27) wait_for_demo_step();
  leave_map_mode();
}
