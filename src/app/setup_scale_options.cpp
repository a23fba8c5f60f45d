// Setup: automatic scaling and the scales it chooses between.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "app/settings.h"
#include "app/setup_forms.h"
#include "app/setup_screens.h"
#include "ui/screen.h"

namespace {

constexpr double SMALLEST_SCALE_NM = 5;
constexpr double LARGEST_CRUISE_SCALE_NM = 500;

// The cruise scale comes after the vicinity scale and after the distance that selects it.
bool scales_valid(double cruise_after, double cruise, double vicinity) {
  return cruise_after >= SMALLEST_SCALE_NM && cruise >= cruise_after && cruise <= LARGEST_CRUISE_SCALE_NM &&
         vicinity >= SMALLEST_SCALE_NM && cruise >= vicinity;
}

}  // namespace

void scale_options_screen() {
  clear_screen();
  show_title("SCALE OPTIONS");
  SettingsRecord& s = settings;
  Answer automatic(s.auto_scale ? 'Y' : 'N');
  char vicinity[8], cruise_after[8], cruise[8], target_only[8];
  std::snprintf(cruise_after, sizeof cruise_after, "%3.0lf", s.cruise_after);
  std::snprintf(cruise, sizeof cruise, "%3.0lf", s.cruise_scale);
  std::snprintf(vicinity, sizeof vicinity, "%3.0lf", s.vicinity_scale);
  std::snprintf(target_only, sizeof target_only, "%2.0lf", s.target_only_scale);
  add_field(3, 7, "Enable Auto Scaling [", automatic.text, 1, SETUP_YES_NO, nullptr, nullptr, nullptr, nullptr);
  add_field(5, 4, "Airport Vicinity Scale [", vicinity, 3, SETUP_DIGITS, nullptr, nullptr, clear_on_first_key, nullptr);
  add_field(7, 4, "Use Cruise Scale After [", cruise_after, 3, SETUP_DIGITS, nullptr, nullptr, clear_on_first_key, nullptr);
  add_field(9, 14, "Cruise Scale [", cruise, 3, SETUP_DIGITS, nullptr, nullptr, clear_on_first_key, nullptr);
  add_field(11, 5, "TCA Border Only Scale [", s.tca_border_scale_text, 2, SETUP_DIGITS, nullptr, nullptr,
            clear_on_first_key, nullptr);
  add_field(13, 6, "Target WP Only Scale [", target_only, 2, SETUP_DIGITS, nullptr, nullptr, clear_on_first_key, nullptr);
  for (int row : {5, 7, 9}) put_text(row, 32, "nm", 'N');
  for (int row : {11, 13}) put_text(row, 31, "nm", 'N');
  if (run_form(SETUP_KEYS) != FORM_ENTER) return;

  const double a = std::atof(cruise_after), c = std::atof(cruise), v = std::atof(vicinity);
  if (!scales_valid(a, c, v)) {
    clear_screen();
    put_text(7, 10, "Invalid Auto Scale Option", 'N');
    press_enter();
    return;
  }
  s.auto_scale = automatic.upper('N') == 'Y' ? 1 : 0;
  s.cruise_after = a;
  s.cruise_scale = c;
  s.vicinity_scale = v;
  s.target_only_scale = s.target_only_scale_saved = std::atof(target_only);
  write_setting_text(settings_offset::AUTO_SCALE, 12, "%1d%3.0lf%3.0lf%3.0lf%2.0lf", s.auto_scale,
                     s.cruise_after, s.cruise_scale, s.vicinity_scale, s.target_only_scale_saved);
  write_setting_text(settings_offset::TCA_BORDER_SCALE, 2, "%2.2s", s.tca_border_scale_text);
}
