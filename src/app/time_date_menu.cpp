// The setup menu's "Time/Time Zone" screens: setting the clock, and choosing the program
// zone and the home zone.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/settings.h"
#include "app/time_zones.h"
#include "platform/clock.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

// Character classes (low, CLASS_RANGE, high; ranges separated by blanks).
constexpr char DIGITS[] = "0" "\x1D" "9";
constexpr char YES_NO[] = "Y" "\x1D" "Y " "y" "\x1D" "y " "N" "\x1D" "N " "n" "\x1D" "n";

// The two-digit number at `text` + index (standard text-to-number conversion).
int two_digits(const char* text, int index) {
  char part[3] = {'\0', '\0', '\0'};
  const int length = static_cast<int>(std::strlen(text));
  if (length > index) std::memcpy(part, text + index, length - index >= 2 ? 2 : 1);
  return std::atoi(part);
}

void set_time_and_date() {
  char time_text[5] = "";
  char date_text[7] = "";
  add_field(3, 10, "TIME [", time_text, 4, DIGITS, "@@:@@", nullptr, time_keys, valid_time);
  add_field(5, 10, "DATE [", date_text, 6, DIGITS, "@@/@@/@@", nullptr, clock_date_keys, valid_clock_date);
  put_text(5, 26, "YY/MM/DD", 'N');
  if (run_form("Cr Esc F1") == FORM_ESC) return;

  const bool time_set = trim("lr", time_text) > 0;
  if (time_set) pal::dos_set_time(two_digits(time_text, 0), two_digits(time_text, 2), 0, 0);
  if (trim("lr", date_text) > 0)
    pal::dos_set_date(pal::year_of_two_digits(two_digits(date_text, 0)), two_digits(date_text, 2),
                      two_digits(date_text, 4));
  // The flag records whether daylight saving was in effect when the clock was set, so it
  // is taken once the new date is in force too: taken on the old date, setting a summer
  // date in winter would leave the main menu asking for a one-hour adjustment at once.
  if (time_set) {
    settings.dst_flag = is_dst() ? 'Y' : 'N';
    write_setting_text(settings_offset::PROGRAM_ZONE, 2, "%c%c", settings.program_zone,
                       settings.dst_flag);
  }
}

// Change: the clock moves from the old zone into the new one.
void change_time_zone() {
  char current = settings.program_zone;
  const int old_offset = zone_offset(current);
  char chosen = ' ';
  const int new_offset = zone_offset(chosen);
  if (new_offset == 27) return;
  shift_clock(old_offset, new_offset);
  settings.program_zone = chosen;
  write_setting_text(settings_offset::PROGRAM_ZONE, 1, "%c", settings.program_zone);
}

// Override: the pilot states that the clock already runs in the chosen zone.
void override_time_zone() {
  char chosen = ' ';
  if (zone_offset(chosen) == 27) return;
  settings.program_zone = chosen;
  write_setting_text(settings_offset::PROGRAM_ZONE, 1, "%c", settings.program_zone);
}

// The home zone only names the zone the clock goes back to at exit; it is not moved now.
void home_time_zone() {
  if (settings.home_zone == ' ') {
    put_text(1, 10, "No home time zone", 'N');
  } else {
    char line[40];
    std::snprintf(line, sizeof line, "Home time zone = %s", zone_name(settings.home_zone));
    put_text(1, 10, line, 'N');
  }
  char answer[2] = "";
  add_field(3, 10, "Enable home time zone? [", answer, 1, YES_NO, "", nullptr, nullptr, nullptr);
  if (run_form("Cr Esc F1") == FORM_ESC) return;
  if (answer[0] == 'N' || answer[0] == 'n') {
    settings.home_zone = ' ';
  } else {
    char chosen = ' ';
    if (zone_offset(chosen) == 27) return;
    settings.home_zone = chosen;
  }
  write_setting_text(settings_offset::HOME_ZONE, 1, "%c", settings.home_zone);
}

}  // namespace

int clock_date_keys(int key, char* edit_text, int /*pos*/, int /*field_index*/, int extended) {
  if (extended || key != ' ') return key;
  char today[] = "yymmdd";
  fill_date_time(today);
  std::memcpy(edit_text, today, 6);
  redisplay_field();
  return 0;
}

int valid_clock_date(char* text, int /*field_index*/) {
  if (trim("lr", text) == 0) return 1;
  // Every two-digit year is one of the clock's (1980 to 2079); six digits are needed.
  if (std::strlen(text) != 6) return 0;
  const int year = pal::year_of_two_digits(two_digits(text, 0));
  const int mm = two_digits(text, 2), dd = two_digits(text, 4);
  if (mm < 1 || mm > 12) return 0;
  return dd >= 1 && dd <= pal::days_in_month(year, mm) ? 1 : 0;
}

void time_date_menu() {
  for (;;) {
    static constexpr MenuItem ITEMS[] = {{3, "Set time & date"}, {4, "Change time zone"},
                                         {5, "Override time zone"}, {6, "Home time zone"}};
    draw_menu("", 12, ITEMS);
    show_clock_until_key(0, 7, 0);
    int key = read_key();
    const bool extended = key == 0;
    if (extended) read_key();
    key = std::toupper(key);
    clear_screen();
    if (extended || key == 27) return;
    switch (key) {
      case 'S': set_time_and_date(); break;
      case 'C': change_time_zone(); break;
      case 'O': override_time_zone(); break;
      case 'H': home_time_zone(); break;
      default: break;
    }
  }
}
