// Setup: the airplane symbol's range circle and clock bars, and the CDI options.
#include "app/settings.h"
#include "app/setup_forms.h"
#include "app/setup_screens.h"
#include "ui/screen.h"

void airplane_symbol_screen() {
  clear_screen();
  show_title("AIRPLANE SYMBOL");
  SettingsRecord& s = settings;
  add_field(3, 10, "Range Circle [", s.range_circle_text, 2, SETUP_DIGITS, nullptr, nullptr,
            clear_on_first_key, nullptr);
  add_field(5, 10, "Clock Bars   [", s.clock_bars_text, 2, SETUP_DIGITS, nullptr, nullptr,
            clear_on_first_key, nullptr);
  put_text(3, 30, "nm", 'N');
  put_text(5, 30, "nm", 'N');
  if (run_form(SETUP_KEYS) != FORM_ENTER) return;
  trim("lr", s.range_circle_text);
  write_setting_text(settings_offset::RANGE_CIRCLE, 4, "%2.2s%2.2s", s.range_circle_text,
                     s.clock_bars_text);
}

void cdi_screen() {
  clear_screen();
  show_title("CDI");
  SettingsRecord& s = settings;
  Answer sequence(s.auto_sequence);
  add_field(3, 9, "Auto-sequence CDI? [", sequence.text, 1, SETUP_YES_NO, nullptr, nullptr,
            clear_on_first_key, nullptr);
  add_field(5, 9, "Trend Lead Time    [", s.trend_lead_time, 3, SETUP_DIGITS, nullptr, nullptr,
            clear_on_first_key, nullptr);
  const int result = run_form(SETUP_KEYS);
  // The form edits the setting itself: an answer committed before Esc stays in memory.
  s.auto_sequence = sequence.text[0] ? sequence.text[0] : 'N';
  if (result != FORM_ENTER) return;
  s.auto_sequence = sequence.upper('N');
  write_setting_text(settings_offset::AUTO_SEQUENCE, 4, "%c%3.3s", s.auto_sequence, s.trend_lead_time);
}
