// The Winds Aloft screen: the wind from the gyro heading and the TAS just computed,
// against the course and ground speed made good, which the receiver can measure over ten
// seconds of steady flight. The wind is kept as the planned wind in memory.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/settings.h"
#include "link/nav_fix.h"
#include "nav/geodesy.h"
#include "nav/nav_state.h"
#include "platform/clock.h"
#include "platform/service.h"
#include "tools/e6b_display.h"
#include "tools/e6b_inputs.h"
#include "tools/e6b_math.h"
#include "tools/tool_screens.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

constexpr double MEASURE_S = 10;

// The clock in whole seconds, as the navigation update keeps its fix times.
std::int64_t clock_second() { return pal::dos_clock_ms() / 1000; }

// A measured value as the three-character field shows it: whole units, at most 999 (a
// receiver jump must not overflow the field); a course that rounds to 360 is 0, which
// the field accepts.
void measured_text(char* text, double value, bool is_course) {
  unsigned whole = static_cast<unsigned>(std::lround(std::fmin(std::fmax(value, 0.0), 999.0)));
  if (is_course) whole %= 360;
  std::snprintf(text, 4, "%3u", whole % 1000);
}

// Ground speed and magnetic course made good over ten seconds, into the G/S and Course
// texts. False when the pilot abandoned a navigation update.
bool measure_ground_track() {
  nav_update();
  if (abort_request) return false;
  const double lat0 = nav_state.lat, lon0 = nav_state.lon;
  const std::int64_t t0 = clock_second();
  double elapsed_s = 0;
  do {
    elapsed_s = static_cast<double>(clock_second() - t0);
    char line[SCREEN_COLS + 1];
    std::snprintf(line, sizeof line, "Hold Heading & TAS Constant: %2.0lf", MEASURE_S - elapsed_s);
    put_text(6, 4, line, 'N');
    pal::service();
  } while (elapsed_s < MEASURE_S);

  nav_update();
  if (abort_request) return false;
  elapsed_s = static_cast<double>(clock_second() - t0);
  const GroundTrack made_good = measured_ground_track(lat0, lon0, nav_state.lat, nav_state.lon,
                                                      elapsed_s, nav_state.mag_var);
  measured_text(e6b_gs_text, made_good.gs_kt, false);
  measured_text(e6b_course_text, made_good.mag_course_deg, true);
  return true;
}

}  // namespace

void winds_aloft_screen() {
  clear_screen();
  show_title("Winds Aloft");
  char use_actual[2] = "Y";
  add_field(3, 6, "Use Actual G/S? [", use_actual, 1, e6b::YES_NO, nullptr, nullptr, nullptr,
            nullptr);
  if (run_form(e6b::KEYS) == FORM_ESC) return;
  if ((use_actual[0] == 'Y' || use_actual[0] == 'y') && !measure_ground_track()) return;

  clear_screen();
  show_title("Winds Aloft");
  add_field(3, 6, "Gyro Heading [", e6b_heading_text, 3, e6b::DIGITS, nullptr, nullptr,
            clear_on_first_key, valid_course);
  put_text(3, 24, e6b::DEGREE, 'N');
  add_field(5, 12, "Course [", e6b_course_text, 3, e6b::DIGITS, nullptr, nullptr,
            clear_on_first_key, valid_course);
  put_text(5, 24, e6b::DEGREE, 'N');
  add_field(7, 15, "G/S [", e6b_gs_text, 3, e6b::DIGITS, nullptr, nullptr, clear_on_first_key,
            nullptr);
  put_text(7, 24, "kt", 'N');
  if (run_form(e6b::KEYS) == FORM_ESC) return;

  const double gs_kt = e6b::number(e6b_gs_text);
  if (!(gs_kt > 0)) {
    e6b::show_invalid(5, 1, "INVALID G/S");
    return;
  }
  double true_course = e6b::number(e6b_course_text) - nav_state.mag_var;
  double true_heading = e6b::number(e6b_heading_text) - nav_state.mag_var;
  norm360(true_course);
  norm360(true_heading);
  const Wind wind = wind_from_triangle(true_heading, true_course, settings.planned_tas, gs_kt);
  settings.planned_wind_speed = wind.speed_kt;
  settings.planned_wind_dir = wind.from_deg;

  char line[SCREEN_COLS + 1];
  std::snprintf(line, sizeof line, "Wind Dir  %3.0lf\xF8T", wind.from_deg);
  put_text(9, 13, line, 'N');
  std::snprintf(line, sizeof line, "Wind Spd  %3.0lfkt", wind.speed_kt);
  put_text(11, 13, line, 'N');
  press_enter();
}
