// The VNAV Profile Setup screen: the descent and climb slopes of the vertical
// navigation display, two digits of tenths of a degree each.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/settings.h"
#include "plan/plan_screens.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

constexpr char DEGREE_SIGN = '\xF8';
constexpr int DEGREE_COL = 29;
const char DIGITS[] = {'0', CLASS_RANGE, '9', '\0'};

// 3.0 degrees reads "30", 0.5 reads "05".
void slope_text(double slope_deg, char (&text)[8]) {
  std::snprintf(text, sizeof text, "%2.0lf", slope_deg * 10);
  if (text[0] == ' ') text[0] = '0';
}

// A typed 3 means 3.0 degrees: a short text is completed with "0" on the right.
double slope_from(char (&text)[8]) {
  while (std::strlen(text) < 2) std::strcat(text, "0");
  const double slope_deg = std::strtod(text, nullptr) / 10;
  return slope_deg < 0.1 ? 0.0 : slope_deg;
}

}  // namespace

void vnav_profile_screen() {
  char descent[8];
  char climb[8];
  slope_text(settings.vnav_descent_angle, descent);
  slope_text(settings.vnav_climb_angle, climb);
  clear_screen();
  show_title("VNAV PROFILE SETUP");
  add_field(4, 10, "DESCENT SLOPE [", descent, 2, DIGITS, "@.@", nullptr, clear_on_first_key,
            nullptr);
  add_field(6, 12, "CLIMB SLOPE [", climb, 2, DIGITS, "@.@", nullptr, clear_on_first_key, nullptr);
  // The degree sign follows each field's closing bracket (column 28), as the units of the
  // other planning screens do; column 23 lies inside both labels, which the form draws
  // over it.
  const char degree[] = {DEGREE_SIGN, '\0'};
  put_text(4, DEGREE_COL, degree, 'N');
  put_text(6, DEGREE_COL, degree, 'N');
  if (run_form("Cr Esc F1") == FORM_ESC) return;

  clear_screen();
  settings.vnav_descent_angle = slope_from(descent);
  settings.vnav_climb_angle = slope_from(climb);
  write_setting_text(settings_offset::DESCENT_SLOPE, 4, "%2.2s%2.2s", descent, climb);
}
