#include "app/startup.h"

#include <cstring>

#include "app/data_currency.h"
#include "app/data_files.h"
#include "app/main_menu.h"
#include "app/program_state.h"
#include "app/settings.h"
#include "app/time_zones.h"
#include "link/nav_fix.h"
#include "link/serial.h"
#include "map/airspace_alerts.h"
#include "map/display_state.h"
#include "map/keyboard_handler.h"
#include "map/map_data.h"
#include "map/map_mode.h"
#include "map/map_view.h"
#include "nav/nav_state.h"
#include "nav/targets.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/palmtop_bios.h"
#include "platform/profile.h"
#include "platform/program_exit.h"
#include "plan/flight_plan.h"
#include "tools/e6b_inputs.h"
#include "tools/tool_screens.h"
#include "tracklog/track_log.h"
#include "ui/screen.h"

namespace {

// The palmtop BIOS set-up (restore 0) and its undoing (restore 1).
void palmtop_services(int restore) {
  if (!machine().palmtop_services) return;
  const auto value = static_cast<std::uint16_t>(restore);
  pal::palmtop_bios(0x4A, value);
  pal::palmtop_bios(0x46, restore ? 0x460C : 0);
  pal::palmtop_bios(0x4E, value);
}

void show_title_screen() {
  clear_screen();
  draw_box(1, 0, 15, 39, 2, 1);
  draw_box(0, 12, 2, 27, 1, 1);
  put_text(0, 0, machine().build_tag, 'N');
  if (machine().build_tag_overlay) put_text(0, 0, machine().build_tag_overlay, 'N');
  put_text(0, 6, PROGRAM_VERSION, 'N');
}

void read_validity_text() {
  std::FILE* cycle = nullptr;
  if (!open_data_file(cycle, "cyc.db", LOCATE_CURRENT_ONLY)) pal::dos_exit(DATA_FILE_FAILURE);
  std::memset(validity_text, 0, sizeof validity_text);
  std::fread(validity_text, 1, 26, cycle);
  std::fclose(cycle);
}

// The title screen's prompt is the usual one, with the box edge drawn again under it.
void press_enter_on_title() {
  put_text(15, 29, "Press ENTER", 'I');
  if (machine().press_enter_underline) {
    put_char(14, 29, '_', 11, 'N');
    put_char(14, 39, 186, 1, 'N');
  }
  set_cursor(15, 39);
  if (read_key() == 0) read_key();
}

// A first run of this version: the old settings are erased and the file begins anew.
void first_run(std::FILE*& file) {
  clear_screen();
  char notice[48];
  std::snprintf(notice, sizeof notice, "THIS IS THE FIRST RUN FOR VER %s", PROGRAM_VERSION);
  put_text(4, 3, notice, 'N');
  put_text(6, 1, "'SETUP' MENU OPTIONS HAVE BEEN ERASED.", 'N');
  put_text(8, 5, "YOU MUST RE-SET THESE OPTIONS.", 'N');
  put_text(10, 1, "BE SURE TO READ THE FILE 'RELEASE.TXT'", 'N');
  put_text(11, 1, "IT CONTAINS IMPORTANT INFORMATION", 'N');
  put_text(12, 1, "ABOUT CHANGES MADE IN THIS RELEASE.", 'N');
  press_enter();
  std::fclose(file);
  pal::dos_remove(SETTINGS_FILE);
  std::fclose(create_settings_file());
  write_declutter(DECLUTTER_FIRST_RUN);
  file = open_settings_file();
  char version[5];
  std::snprintf(version, sizeof version, "%4.4s", PROGRAM_VERSION);
  if (std::fseek(file, settings_offset::VERSION, SEEK_SET) != 0 ||
      std::fwrite(version, 1, 4, file) != 4 || std::fflush(file) != 0)
    fatal_error(SETTINGS_FILE);
}

// A file of this version cut short (a card pulled during a copy) is made whole again with
// blanks, which read as "not set"; otherwise a later write past its end would leave zero
// bytes in the fields between.
void complete_short_settings(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return;
  const long size = std::ftell(file);
  if (size < 0 || size >= SETTINGS_FILE_SIZE) return;
  char blanks[SETTINGS_FILE_SIZE];
  std::memset(blanks, ' ', sizeof blanks);
  const auto missing = static_cast<std::size_t>(SETTINGS_FILE_SIZE - size);
  if (std::fwrite(blanks, 1, missing, file) != missing || std::fflush(file) != 0)
    fatal_error(SETTINGS_FILE);
}

std::FILE* open_or_create_settings() {
  std::FILE* file = pal::dos_fopen(SETTINGS_FILE, "r+b");
  if (!file) file = create_settings_file();
  char version[5] = {};
  if (std::fseek(file, settings_offset::VERSION, SEEK_SET) != 0 ||
      std::fread(version, 1, 4, file) != 4 || std::strncmp(version, SETTINGS_VERSION, 4) != 0)
    first_run(file);
  else
    complete_short_settings(file);
  return file;
}

void report_zone_change_at_start() {
  if (settings.home_zone == ' ' || settings.home_zone == settings.program_zone) return;
  char text[48];
  std::snprintf(text, sizeof text, "System time changed from %s to ", zone_name(settings.home_zone));
  std::strncat(text, zone_name(settings.program_zone), sizeof text - std::strlen(text) - 1);
  put_text(5, 3, text, 'N');
}

void open_db_files() {
  struct HeldFile {
    std::FILE** handle;
    const char* name;
    char mode;
  };
  const HeldFile held[] = {
      {&db_files.wp, "wp.db", LOCATE_CURRENT_ONLY},   {&db_files.geo, "geo.db", LOCATE_PROGRAM_FIRST},
      {&db_files.map, "map.db", LOCATE_PROGRAM_FIRST}, {&db_files.sua, "sua.db", LOCATE_PROGRAM_FIRST},
      {&db_files.ele, "ele.db", LOCATE_PROGRAM_FIRST},
  };
  for (const HeldFile& file : held)
    if (!open_data_file(*file.handle, file.name, file.mode)) pal::dos_exit(DATA_FILE_FAILURE);
}

void close_db_files() {
  for (std::FILE** handle : {&db_files.wp, &db_files.geo, &db_files.map, &db_files.sua, &db_files.ele}) {
    if (*handle) std::fclose(*handle);
    *handle = nullptr;
  }
}

void offer_plan_restore() {
  flight_plan.count = 0;
  clear_screen();
  put_text(6, 0, "Press 'Y' to load your previous flight", 'N');
  put_text(7, 0, "plan, any other key to skip it.", 'N');
  const int key = read_key();
  if (key == 0) {
    read_key();
  } else if (key == 'Y' || key == 'y') {
    std::FILE* file = open_settings_file();
    std::fseek(file, PLAN_BLOCK_OFFSET, SEEK_SET);
    load_flight_plan(file, SETTINGS_FILE, MissingFix::mark);
    std::fclose(file);
  }
}

// The normal exit moves the clock back into the home zone.
void shift_clock_back_home() {
  if (settings.home_zone == ' ') return;
  const int program = zone_offset(settings.program_zone);
  const int home = zone_offset(settings.home_zone);
  shift_clock(program, home);
}

}  // namespace

void reset_program_state() {
  reset_settings_state();
  reset_link_state();
  reset_input_state();
  reset_nav_state();
  reset_plan_state();
  reset_display_state();
  reset_airspace_alerts();
  reset_track_log();
  clear_e6b_inputs();
}

void corvane_main() {
  pal::dos_putenv("TZ=GMT0");
  std::uint16_t columns = 0;
  std::uint16_t page = 0;
  get_video_state(saved_video_mode, columns, page);
  set_video_mode(machine().text_mode);
  palmtop_services(0);
  reset_program_state();
  show_cursor(0);

  show_title_screen();
  read_validity_text();
  tell_if_expired(validity_text);
  put_text(1, 15, "CORVANE", 'N');
  put_text(5, 5, "The database valid period is:", 'N');
  put_text(7, 7, validity_text, 'N');
  press_enter_on_title();

  std::FILE* file = open_or_create_settings();
  load_settings(file);  // moves the clock into the program zone when a home zone is set
  std::fclose(file);
  set_scale(settings.map_scale);
  clear_screen();
  report_zone_change_at_start();

  check_data_files();
  open_db_files();
  open_alert_file();
  offer_plan_restore();
  plan_changed();  // the restored plan's first leg and destination
  serial_configure();
  map_buffers_init(MAP_RECORD_CAPACITY);
  set_quick_logbook_entry([] { logbook(LogbookEntry::quick, last_track_file_name()); });

  run_main_menu();

  close_db_files();
  shift_clock_back_home();
  clear_screen();
  show_cursor(1);
  palmtop_services(1);
  set_video_mode(saved_video_mode);
  pal::dos_exit(0);
}
