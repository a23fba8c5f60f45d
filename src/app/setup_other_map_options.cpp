// Setup: the FAST TRACK reference lines, the status windows and the screen's aspect ratio.
#include <cstdio>
#include <cstdlib>

#include "app/settings.h"
#include "app/setup_forms.h"
#include "app/setup_screens.h"
#include "map/map_view.h"
#include "ui/screen.h"

namespace {

constexpr double ASPECT_MIN = 0.2;
constexpr double ASPECT_MAX = 2.0;
constexpr char ASPECT_CHARS[] = {'0', CLASS_RANGE, '9', ' ', '.', CLASS_RANGE, '.', '\0'};

}  // namespace

void other_map_options_screen() {
  clear_screen();
  show_title("OTHER MAP OPTIONS");
  SettingsRecord& s = settings;
  Answer fast_track(s.fast_track), declutter_status(s.show_declutter_status),
      refline_status(s.show_refline_status);
  char aspect[8];
  std::snprintf(aspect, sizeof aspect, "%5.3lf", s.aspect_ratio);
  add_field(4, 1, "FAST TRACK Ref Line RA RH RI RR [", fast_track.text, 1, SETUP_YES_NO, nullptr, nullptr,
            nullptr, nullptr);
  add_field(6, 4, "Show Declutter Status Window [", declutter_status.text, 1, SETUP_YES_NO, nullptr,
            nullptr, nullptr, nullptr);
  add_field(8, 5, "Show Ref line Status Window [", refline_status.text, 1, SETUP_YES_NO, nullptr,
            nullptr, nullptr, nullptr);
  add_field(10, 13, "Screen Aspect Ratio [", aspect, 5, ASPECT_CHARS, nullptr, nullptr, clear_on_first_key,
            nullptr);
  if (run_form(SETUP_KEYS) != FORM_ENTER) return;

  // An emptied answer is what the file would give back for it: Y.
  s.fast_track = fast_track.upper('Y');
  s.show_declutter_status = declutter_status.upper('Y');
  s.show_refline_status = refline_status.upper('Y');
  const double r = std::atof(aspect);
  if (r < ASPECT_MIN || r > ASPECT_MAX) {
    clear_screen();
    put_text(7, 10, "Invalid Aspect Ratio", 'N');
    press_enter();
    return;
  }
  s.aspect_ratio = r;
  set_scale(s.map_scale);
  write_setting_text(settings_offset::FAST_TRACK, 3, "%c%c%c", s.fast_track, s.show_declutter_status,
                     s.show_refline_status);
  write_setting_text(settings_offset::ASPECT_RATIO, 5, "%5.3lf", s.aspect_ratio);
}
