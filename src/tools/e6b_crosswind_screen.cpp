// The Crosswind screen: the head and cross components of a wind on a runway.
#include <cstdio>

#include "tools/e6b_display.h"
#include "tools/e6b_math.h"
#include "tools/tool_screens.h"
#include "ui/form.h"
#include "ui/screen.h"

void crosswind_screen() {
  char from_text[4] = "", speed_text[4] = "", runway_text[4] = "";
  clear_screen();
  show_title("Crosswind");
  add_field(3, 8, "Wind From [", from_text, 3, e6b::DIGITS, nullptr, nullptr, clear_on_first_key,
            valid_course);
  put_text(3, 24, e6b::DEGREE, 'N');
  add_field(5, 7, "Wind Speed [", speed_text, 3, e6b::DIGITS, nullptr, nullptr,
            clear_on_first_key, nullptr);
  put_text(5, 24, "kt", 'N');
  add_field(7, 3, "Runway Heading [", runway_text, 3, e6b::DIGITS, nullptr, nullptr,
            clear_on_first_key, valid_course);
  put_text(7, 24, e6b::DEGREE, 'N');
  if (run_form(e6b::KEYS) == FORM_ESC) return;

  const double speed_kt = e6b::number(speed_text);
  if (!(speed_kt > 0)) {
    e6b::show_invalid(5, 1, "INVALID SPEED");
    return;
  }
  const RunwayWind wind =
      runway_wind(e6b::number(from_text), speed_kt, e6b::number(runway_text));
  char line[SCREEN_COLS + 1];
  std::snprintf(line, sizeof line, "Headwind %4.0lf  kt", wind.headwind_kt);
  put_text(9, 9, line, 'N');
  std::snprintf(line, sizeof line, "Crosswind %4.0lf  kt", wind.crosswind_kt);
  put_text(11, 8, line, 'N');
  press_enter();
}
