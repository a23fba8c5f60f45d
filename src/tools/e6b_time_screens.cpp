// The Time Estimates and Fuel Burn screens. Time Estimates keeps its enroute time, which
// the Fuel Burn screen then offers as its own.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tools/e6b_display.h"
#include "tools/e6b_inputs.h"
#include "tools/e6b_math.h"
#include "tools/tool_screens.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

// "%2d%2d" or "%2d:%2d" with every blank made "0", cut to the text's size.
void zero_filled(char* text, std::size_t size, const char* format, int hours, int minutes) {
  char formatted[32];
  std::snprintf(formatted, sizeof formatted, format, hours, minutes);
  const std::size_t length = std::min(std::strlen(formatted), size - 1);
  std::memcpy(text, formatted, length);
  text[length] = '\0';
  for (char* c = text; *c; ++c)
    if (*c == ' ') *c = '0';
}

}  // namespace

void time_estimates_screen() {
  char start_text[5] = "", gs_text[4] = "", distance_text[5] = "";
  clear_screen();
  show_title("Time Estimates");
  add_field(3, 6, "Start Time [", start_text, 4, e6b::DIGITS, "@@:@@", nullptr, time_keys,
            valid_time);
  add_field(5, 13, "G/S [", gs_text, 3, e6b::DIGITS, nullptr, nullptr, clear_on_first_key,
            nullptr);
  put_text(5, 24, "kt", 'N');
  add_field(7, 8, "Distance [", distance_text, 4, e6b::DIGITS, nullptr, nullptr,
            clear_on_first_key, nullptr);
  put_text(7, 24, "nm", 'N');
  if (run_form(e6b::KEYS) == FORM_ESC) return;

  const std::optional<HoursMinutes> enroute =
      enroute_time(e6b::number(distance_text), e6b::number(gs_text));
  if (!enroute) {
    e6b::show_invalid(5, 1, "INVALID G/S");
    return;
  }
  char line[SCREEN_COLS + 1];
  if (enroute->hours > 99) {
    // 100 hours or more (9999 nm at 99 kt) cannot be written as hhmm: no time is shown
    // and the kept enroute time stays as it was.
    put_text(9, 12, "Enroute    ==:==", 'N');
    put_text(11, 12, "Arrival    ==:==", 'N');
  } else {
    zero_filled(enroute_text, sizeof enroute_text, "%2d%2d", enroute->hours, enroute->minutes);
    std::snprintf(line, sizeof line, "Enroute    %2.2s:%2.2s", enroute_text, enroute_text + 2);
    put_text(9, 12, line, 'N');
    const HoursMinutes arrival = arrival_time(start_text, *enroute);
    char arrival_text[8];
    zero_filled(arrival_text, sizeof arrival_text, "%2d:%2d", arrival.hours, arrival.minutes);
    std::snprintf(line, sizeof line, "Arrival    %s", arrival_text);
    put_text(11, 12, line, 'N');
  }
  press_enter();
}

void fuel_burn_screen() {
  clear_screen();
  show_title("Fuel Burn");
  add_field(3, 6, "Enroute Time [", enroute_text, 4, e6b::DIGITS, "@@:@@", nullptr, time_keys,
            valid_time);
  add_field(5, 6, "Fuel/Hour    [", fuel_rate_text, 3, e6b::DIGITS, "@@.@", nullptr, nullptr,
            nullptr);
  if (run_form(e6b::KEYS) == FORM_ESC) return;

  if (trim("lr", fuel_rate_text) < 3) {
    e6b::show_invalid(3, 1, "INVALID FPH");
    return;
  }
  char line[SCREEN_COLS + 1];
  std::snprintf(line, sizeof line, "Fuel Burn  %4.1lf",
                fuel_burn(e6b::number(fuel_rate_text), hours_of(enroute_text)));
  put_text(7, 12, line, 'N');
  press_enter();
}
