#include "app/main_menu.h"

#include <cstdio>
#include <cstring>

#include "app/menu_choice.h"
#include "app/program_state.h"
#include "app/settings.h"
#include "app/setup_screens.h"
#include "app/time_zones.h"
#include "db/user_waypoints.h"
#include "link/nav_interfaces.h"
#include "map/map_mode.h"
#include "nav/targets.h"
#include "plan/flight_plan.h"
#include "plan/plan_editor.h"
#include "plan/plan_screens.h"
#include "tools/tool_screens.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

void show_message_and_wait(int row, int col, const char* text) {
  clear_screen();
  put_text(row, col, text, 'N');
  press_enter();
}

// CRV.MAP takes the plan only when the pilot changed it while the menu was open: a plan
// that could not be read whole (see MissingFix) stays stored as it was.
void save_plan_to_settings(const char (&on_entry)[PLAN_BLOCK_SIZE]) {
  char block[PLAN_BLOCK_SIZE];
  encode_flight_plan(block);
  if (std::memcmp(block, on_entry, sizeof block) == 0) return;
  write_setting_bytes(PLAN_BLOCK_OFFSET, block, PLAN_BLOCK_SIZE);
}

void operation_mode_menu() {
  if (!nav_interface_of(settings.nav_interface)) {
    clear_screen();
    put_text(6, 7, "You must use Setup menu to", 'N');
    put_text(7, 7, "choose nav interface first.", 'N');
    press_enter();
    return;
  }
  static constexpr MenuItem ITEMS[] = {{3, "Nav Connection"}, {4, "Demo Mode"}};
  for (;;) {
    draw_menu("Choose Operation Mode", 14, ITEMS);
    switch (menu_choice("ND", MenuClock::hidden)) {
      case 'N':
        op_mode = NAV;
        verify_position_screen();
        break;
      case 'D':
        if (demo_setup_screen()) op_mode = DEMO;
        break;
      case 27:
        return;
    }
  }
}

void plan_files_menu() {
  static constexpr MenuItem ITEMS[] = {{3, "Load"}, {4, "Save"}, {5, "Delete"}};
  for (;;) {
    draw_menu("Flight Plan Files", 18, ITEMS);
    switch (menu_choice("LSD", MenuClock::hidden)) {
      case 'L': choose_plan_file(PlanFileChoice::load); break;
      case 'S': save_plan_file(); break;
      case 'D': choose_plan_file(PlanFileChoice::remove); break;
      case 27: return;
    }
  }
}

void e6b_menu() {
  static constexpr MenuItem ITEMS[] = {{3, "Winds Aloft"}, {4, "Density Alt"}, {5, "TAS"},
                                       {6, "ETA"},         {7, "Fuel Burn"},   {8, "Crosswind"}};
  for (;;) {
    draw_menu("E6B Calculations", 14, ITEMS);
    switch (menu_choice("WDTEFC", MenuClock::hidden)) {
      case 'W':
        if (density_altitude_screen("Winds Aloft: ") && tas_screen("Winds Aloft: "))
          winds_aloft_screen();
        break;
      case 'D': density_altitude_screen(""); break;
      case 'T':
        if (density_altitude_screen("TAS: ")) tas_screen("");
        break;
      case 'E': time_estimates_screen(); break;
      case 'F': fuel_burn_screen(); break;
      case 'C': crosswind_screen(); break;
      case 27: return;
    }
  }
}

void flight_plan_menu() {
  static constexpr MenuItem ITEMS[] = {{3, "File"},    {4, "New"},
                                       {5, "Modify"},  {6, "Reverse"},
                                       {7, "Planned Wind & TAS"}, {8, "E6B Calculations"}};
  char on_entry[PLAN_BLOCK_SIZE];
  encode_flight_plan(on_entry);
  for (;;) {
    draw_menu("", 14, ITEMS);
    put_text(0, 0, "Flight Plan:", 'N');
    show_plan_name(0, 13);
    switch (menu_choice("NMRPFE", MenuClock::hidden)) {
      case 'F': plan_files_menu(); break;
      case 'N':
        flight_plan.count = 0;
        run_plan_editor();
        plan_changed();
        break;
      case 'M':
        run_plan_editor();
        plan_changed();
        break;
      case 'R':
        reverse_plan();
        plan_changed();
        break;
      case 'P': planned_wind_screen(); break;
      case 'E': e6b_menu(); break;
      case 27:
        save_plan_to_settings(on_entry);
        return;
    }
  }
}

void logbook_menu() {
  static constexpr MenuItem ITEMS[] = {{3, "Logbook"}, {4, "Flight Times"}};
  for (;;) {
    draw_menu("Logbook/Flight Times", 14, ITEMS);
    switch (menu_choice("FL", MenuClock::hidden)) {
      case 'F': flight_times_screen(); break;
      case 'L': logbook(LogbookEntry::menu); break;
      case 27: return;
    }
  }
}

void user_waypoints_menu() {
  static constexpr MenuItem ITEMS[] = {{3, "Add (lat,lon)"}, {4, "Relative Add"}, {5, "Modify"},
                                       {6, "Delete"},        {7, "List"}};
  for (;;) {
    draw_menu("User Waypoints", 13, ITEMS);
    const int key = menu_choice("ARMDL", MenuClock::hidden);
    if (key == 27) return;
    user_waypoint_screen(static_cast<char>(key));
  }
}

void setup_menu() {
  static constexpr MenuItem ITEMS[] = {
      {3, "Nav Interface"},  {4, "Vnav Profiles"},      {5, "Airplane Symbol"},
      {6, "Time/Time Zone"}, {7, "User Waypoints"},     {8, "CDI"},
      {9, "Declutter Defaults"}, {10, "Scale Options"}, {11, "Other Map Options"}};
  for (;;) {
    draw_menu("Setup", 14, ITEMS);
    switch (menu_choice("NVATUCODS", MenuClock::hidden)) {
      case 'N': choose_nav_interface(); break;
      case 'V': vnav_profile_screen(); break;
      case 'A': airplane_symbol_screen(); break;
      case 'T': time_date_menu(); break;
      case 'U': user_waypoints_menu(); break;
      case 'C': cdi_screen(); break;
      case 'D': declutter_screen(); break;
      case 'S': scale_options_screen(); break;
      case 'O': other_map_options_screen(); break;
      case 27: return;
    }
  }
}

// True when the pilot confirms leaving the program.
bool confirm_exit() {
  clear_screen();
  if (settings.home_zone != ' ' && settings.home_zone != settings.program_zone) {
    put_text(1, 6, "System time will be changed", 'N');
    char text[40];
    std::snprintf(text, sizeof text, "from %s to ", zone_name(settings.program_zone));
    std::strncat(text, zone_name(settings.home_zone), sizeof text - std::strlen(text) - 1);
    put_text(2, 12, text, 'N');
  }
  static const char YES_NO[] = {'Y', CLASS_RANGE, 'Y', ' ', 'y', CLASS_RANGE, 'y', ' ',
                                'N', CLASS_RANGE, 'N', ' ', 'n', CLASS_RANGE, 'n', '\0'};
  char answer[2] = "Y";
  add_field(4, 13, "EXIT (Y/N) [", answer, 1, YES_NO, "", nullptr, nullptr, nullptr);
  if (run_form("Cr Esc") == FORM_ESC) return false;
  return answer[0] != 'N' && answer[0] != 'n';
}

const char* interface_text(char code) {
  const NavInterface* nav = nav_interface_of(code);
  return nav ? nav->status_text : "";
}

const char* op_mode_text(std::int16_t mode) {
  switch (mode) {
    case DEMO: return "Op Mode (DEMO)";
    case NAV: return "Op Mode (NAV)";
    default: return "Op Mode (NONE)";
  }
}

void draw_main_menu() {
  clear_screen();
  show_plan_name(0, 0);
  put_char(1, 0, 196, SCREEN_COLS, 'N');
  static constexpr MenuItem ITEMS[] = {{6, "Op Mode"},     {7, "Map"},
                                       {8, "Flight Plan"}, {9, "Check Lists"},
                                       {10, "Logbook/Flight Times"}, {11, "Setup"}};
  for (const MenuItem& item : ITEMS) put_text(item.row, 14, item.text, 'N');
  put_text(15, 0, interface_text(settings.nav_interface), 'N');
  put_text(15, 20, op_mode_text(op_mode), 'N');
}

}  // namespace

void show_plan_name(int row, int col) {
  char ident[6];
  if (flight_plan.count <= 0) {
    put_text(row, col, "NO FLIGHT PLAN", 'N');
  } else if (flight_plan.count == 1) {
    put_text(row, col, "LOCAL:", 'N');
    std::snprintf(ident, sizeof ident, "%.5s", flight_plan.entries[0].ident);
    put_text(row, col + 7, ident, 'N');
  } else {
    std::snprintf(ident, sizeof ident, "%.5s", flight_plan.entries[0].ident);
    put_text(row, col, ident, 'N');
    std::snprintf(ident, sizeof ident, "%.5s", flight_plan.entries[flight_plan.count - 1].ident);
    put_text(row, col + 6, ident, 'N');
  }
}

void run_main_menu() {
  for (;;) {
    draw_main_menu();
    switch (menu_choice("OMFCLS", MenuClock::shown)) {
      case 'O': operation_mode_menu(); break;
      case 'M':
        if (op_mode == NONE)
          show_message_and_wait(3, 10, "Choose Op Mode First");
        else
          map_mode();
        break;
      case 'F': flight_plan_menu(); break;
      case 'C': check_lists(); break;
      case 'L': logbook_menu(); break;
      case 'S': setup_menu(); break;
      case 27:
        if (confirm_exit()) return;
        break;
    }
  }
}
