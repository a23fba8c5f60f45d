// The Density Altitude and TAS screens. The TAS screen uses the pressure altitude and
// temperature of the Density Altitude screen run just before it, and keeps the true
// airspeed as the planned TAS in memory.
#include <cstdio>

#include "app/settings.h"
#include "tools/e6b_display.h"
#include "tools/e6b_inputs.h"
#include "tools/e6b_math.h"
#include "tools/tool_screens.h"
#include "ui/form.h"
#include "ui/screen.h"

int density_altitude_screen(const char* title_prefix) {
  clear_screen();
  e6b::show_titled(title_prefix, "Density Altitude");
  add_field(3, 10, "Indicated Tmp. [", e6b_temp_text, 3, e6b::SIGNED_DIGITS, nullptr, nullptr,
            clear_on_first_key, nullptr);
  put_text(3, 30, "\xF8" "C", 'N');
  add_field(5, 10, "Indicated Alt. [", e6b_alt_text, 3, e6b::DIGITS, nullptr, nullptr,
            clear_on_first_key, nullptr);
  put_text(5, 30, "00s", 'N');
  add_field(7, 10, "Altimeter Set. [", e6b_altset_text, 4, e6b::DIGITS, "@@.@@", nullptr,
            clear_on_first_key, nullptr);
  if (run_form(e6b::KEYS) == FORM_ESC) return 0;

  if (trim("lr", e6b_altset_text) < 4) {
    e6b::show_invalid(7, 9, "INVALID ALT SET.");
    return 0;
  }
  const double temp_c = e6b::number(e6b_temp_text);
  pressure_altitude =
      pressure_altitude_ft(e6b::number(e6b_alt_text), e6b::number(e6b_altset_text));

  // The typed fields cannot reach the top of the atmosphere model (at most 129,820 ft),
  // but a density altitude without a value still shows as "=====" and the pressure
  // altitude stands: it is what the TAS screen goes on with.
  char value[16], line[SCREEN_COLS + 1];
  std::snprintf(line, sizeof line, "pALT    %5.0lf", pressure_altitude);
  put_text(9, 13, line, 'N');
  e6b::value_text(value, sizeof value, "%5.0lf", density_altitude_ft(pressure_altitude, temp_c), 5);
  std::snprintf(line, sizeof line, "dALT    %s", value);
  put_text(11, 13, line, 'N');
  press_enter();
  return 1;
}

int tas_screen(const char* title_prefix) {
  clear_screen();
  e6b::show_titled(title_prefix, "TAS");
  add_field(3, 15, "CAS [", e6b_cas_text, 3, e6b::DIGITS, nullptr, nullptr, clear_on_first_key,
            nullptr);
  put_text(3, 24, "kt", 'N');
  if (run_form(e6b::KEYS) == FORM_ESC) return 0;

  const double cas_kt = e6b::number(e6b_cas_text);
  if (!(cas_kt > 0)) {
    e6b::show_invalid(5, 1, "INVALID CAS");
    return 0;
  }
  const std::optional<Airspeed> airspeed =
      true_airspeed(cas_kt, pressure_altitude, e6b::number(e6b_temp_text));
  // Without a value the planned TAS stays as it was, and the screen counts as not done,
  // so that no wind is worked out from it.
  if (airspeed) settings.planned_tas = airspeed->tas_kt;

  char value[16], line[SCREEN_COLS + 1];
  e6b::value_text(value, sizeof value, "%3.0lf",
                  airspeed ? std::optional<double>(airspeed->tas_kt) : std::nullopt, 3);
  std::snprintf(line, sizeof line, "TAS       %skt", value);
  put_text(7, 13, line, 'N');
  e6b::value_text(value, sizeof value, "%.2lf",
                  airspeed ? std::optional<double>(airspeed->mach) : std::nullopt, 4);
  std::snprintf(line, sizeof line, "Mach        %s", value);
  put_text(9, 13, line, 'N');
  press_enter();
  return airspeed ? 1 : 0;
}
