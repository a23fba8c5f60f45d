// The Planned Wind & TAS screen: the true airspeed and the wind used for every planned
// leg, stored in CRV.MAP as the pilot typed them.
#include <cstdio>
#include <cstdlib>

#include "app/settings.h"
#include "plan/plan_screens.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

constexpr char DEGREE_SIGN = '\xF8';
const char DIGITS[] = {'0', CLASS_RANGE, '9', '\0'};

}  // namespace

int planned_wind_screen() {
  clear_screen();
  show_title("PLANNED WIND & TAS");
  char wind_speed[8];
  char wind_dir[8];
  char tas[8];
  std::snprintf(wind_speed, sizeof wind_speed, "%3.0lf", settings.planned_wind_speed);
  std::snprintf(wind_dir, sizeof wind_dir, "%3.0lf", settings.planned_wind_dir);
  std::snprintf(tas, sizeof tas, "%3.0lf", settings.planned_tas);

  add_field(3, 10, "Wind Dir [", wind_dir, 3, DIGITS, "", nullptr, clear_on_first_key, nullptr);
  add_field(4, 10, "Wind Spd [", wind_speed, 3, DIGITS, "", nullptr, clear_on_first_key, nullptr);
  add_field(5, 15, "TAS [", tas, 3, DIGITS, "", nullptr, clear_on_first_key, nullptr);
  const char degrees_true[] = {DEGREE_SIGN, 'T', '\0'};
  put_text(3, 24, degrees_true, 'N');
  put_text(4, 24, "kt", 'N');
  put_text(5, 24, "kt", 'N');
  if (run_form("Cr Esc F1") == FORM_ESC) return 27;

  clear_screen();
  settings.planned_wind_speed = std::strtod(wind_speed, nullptr);
  settings.planned_wind_dir = std::strtod(wind_dir, nullptr);
  settings.planned_tas = std::strtod(tas, nullptr);
  // One write of the three texts, each right-aligned in its 3 characters.
  write_setting_text(settings_offset::PLANNED_TAS, 9, "%3.3s%3.3s%3.3s", tas, wind_speed, wind_dir);
  return 13;
}
