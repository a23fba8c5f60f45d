// The FLIGHT TIMES screen: the four block times of the flight and the two automatic
// times, then the air time and flight time in hours and tenths. CRV.MAP holds them all.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "app/settings.h"
#include "tools/flight_times.h"
#include "tools/tool_screens.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

constexpr char DIGITS[] = "0" "\x1D" "9";
constexpr char TIME_PICTURE[] = "@@:@@";

// A time the pilot has given: four digits. A time never set (blanks) or emptied in the
// form has no place in a duration.
bool is_set(const char* time_text) {
  if (std::strlen(time_text) != 4) return false;
  for (int i = 0; i < 4; ++i)
    if (!std::isdigit(static_cast<unsigned char>(time_text[i]))) return false;
  return true;
}

// One result line, "<label>hh:mm to hh:mm = h.t". A missing time shows as "--:--" and
// the line then gives no duration ("-.-"): a zero would read as a flight of no length.
void show_duration(int row, const char* label, const char* from, const char* to) {
  char from_shown[6] = "--:--", to_shown[6] = "--:--";
  if (is_set(from)) std::snprintf(from_shown, sizeof from_shown, "%2.2s:%2.2s", from, from + 2);
  if (is_set(to)) std::snprintf(to_shown, sizeof to_shown, "%2.2s:%2.2s", to, to + 2);
  char line[64];
  if (is_set(from) && is_set(to)) {
    std::int16_t hours = 0, tenths = 0;
    hours_tenths(elapsed_minutes(from, to), hours, tenths);
    std::snprintf(line, sizeof line, "%s%s to %s = %1d.%1d", label, from_shown, to_shown, hours,
                  tenths);
  } else {
    std::snprintf(line, sizeof line, "%s%s to %s = -.-", label, from_shown, to_shown);
  }
  put_text(row, 3, line, 'N');
}

void add_time_field(int row, int col, const char* label, char* value) {
  add_field(row, col, label, value, 4, DIGITS, TIME_PICTURE, nullptr, time_keys, valid_time);
}

}  // namespace

void flight_times_screen() {
  // Engine start, take-off, landing and engine off lie side by side from offset 4.
  char block[17];
  read_setting_text(settings_offset::ENGINE_START, 16, block);
  char engine_start[5] = {}, takeoff[5] = {}, landing[5] = {}, engine_off[5] = {};
  std::memcpy(engine_start, block, 4);
  std::memcpy(takeoff, block + 4, 4);
  std::memcpy(landing, block + 8, 4);
  std::memcpy(engine_off, block + 12, 4);

  clear_screen();
  show_title("FLIGHT TIMES");
  add_time_field(3, 5, "ENGINE START [", engine_start);
  add_time_field(5, 9, "TAKE-OFF [", takeoff);
  add_time_field(7, 13, "LAND [", landing);
  add_time_field(9, 7, "ENGINE OFF [", engine_off);
  add_time_field(5, 26, "AUTO [", settings.auto_takeoff_time);
  add_time_field(7, 26, "AUTO [", settings.auto_landing_time);
  // Esc writes nothing; times committed while moving between fields stay changed in
  // memory, the automatic ones included.
  if (run_form("Cr Esc F1") == FORM_ESC) return;

  settle_auto_times();
  clear_screen();
  // The air time is counted between the pilot's own take-off and landing fields.
  show_duration(3, "Air Time   : ", takeoff, landing);
  show_duration(5, "Flight Time: ", engine_start, engine_off);

  write_setting_text(settings_offset::ENGINE_START, 16, "%-4.4s%-4.4s%-4.4s%-4.4s", engine_start,
                     takeoff, landing, engine_off);
  write_setting_text(settings_offset::AUTO_TAKEOFF, 8, "%4.4s%4.4s", settings.auto_takeoff_time,
                     settings.auto_landing_time);
  press_enter();
}
