#include "app/time_zones.h"

#include <cctype>
#include <cstring>

#include "app/settings.h"
#include "platform/clock.h"
#include "ui/screen.h"

namespace {

struct Zone {
  char letter;
  const char* chooser_text;
  int standard_offset_h;  // from UTC
};

// In the chooser's order, one row each from row 3.
constexpr Zone ZONES[] = {
    {'A', "ATLANTIC", -4}, {'E', "EASTERN", -5}, {'C', "CENTRAL", -6},
    {'M', "MOUNTAIN", -7}, {'P', "PACIFIC", -8}, {'Z', "ZULU", 0},
};

const Zone* find_zone(char letter) {
  for (const Zone& zone : ZONES)
    if (zone.letter == letter) return &zone;
  return nullptr;
}

// The calendar the clock moves by: every fourth year is a leap year.
int days_in_month_of(int year, int month) {
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && year % 4 == 0 ? 29 : DAYS[month - 1];
}

// North American daylight saving: from 02:00 on a Sunday of spring to 02:00 on a Sunday
// of autumn; the Sundays changed in 2007. A Sunday is its number in the month (1 the
// first), LAST_SUNDAY the last.
constexpr int LAST_SUNDAY = -1;
struct DstRule {
  int from_year;
  int start_month, start_sunday;
  int end_month, end_sunday;
};
constexpr DstRule DST_RULES[] = {{0, 4, 1, 10, LAST_SUNDAY}, {2007, 3, 2, 11, 1}};

// The day of the month of the nth Sunday (or the last) of the month of `today`.
int sunday_of_month(const pal::DosDateTime& today, int nth) {
  constexpr int WEEK = 7;
  const int first = ((today.day - 1 - today.weekday) % WEEK + WEEK) % WEEK + 1;
  if (nth != LAST_SUNDAY) return first + WEEK * (nth - 1);
  const int days = pal::days_in_month(today.year, today.month);
  return first + WEEK * ((days - first) / WEEK);
}

// A key of the console in upper case; an extended key is read whole and gives 0, so
// that its scan code is never taken for a letter (Right arrow is 4Dh, "M").
int read_upper_key() {
  const int key = read_key();
  if (key == 0) {
    read_key();
    return 0;
  }
  return std::toupper(key);
}

// The zone chooser: the letter chosen, or 27 for Esc.
int choose_zone() {
  clear_screen();
  put_text(3, 2, "SET TIME ZONE TO:", 'N');
  int row = 3;
  for (const Zone& zone : ZONES) put_text(row++, 21, zone.chooser_text, 'N');
  for (;;) {
    show_title("");
    show_clock_until_key(0, 7, 0);
    const int key = read_upper_key();
    if (key == 27) return 27;
    if (key != 0 && find_zone(static_cast<char>(key))) return key;
  }
}

}  // namespace

int is_dst() {
  const pal::DosDateTime now = pal::dos_get_datetime();
  const DstRule& rule = now.year >= DST_RULES[1].from_year ? DST_RULES[1] : DST_RULES[0];
  if (now.month < rule.start_month || now.month > rule.end_month) return 0;
  if (now.month > rule.start_month && now.month < rule.end_month) return 1;
  // The change happens at 02:00 on its Sunday: from then on in spring, until then in autumn.
  const bool from_two = now.hour > 1;
  if (now.month == rule.start_month) {
    const int change = sunday_of_month(now, rule.start_sunday);
    return now.day > change || (now.day == change && from_two) ? 1 : 0;
  }
  const int change = sunday_of_month(now, rule.end_sunday);
  return now.day < change || (now.day == change && !from_two) ? 1 : 0;
}

const char* zone_name(char letter) {
  static char name[4];
  if (letter == 'Z') {
    std::strcpy(name, "utc");
  } else {
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    name[1] = is_dst() ? 'd' : 's';
    name[2] = 't';
    name[3] = '\0';
  }
  return name;
}

int zone_offset(char& zone_letter) {
  if (zone_letter == ' ' || zone_letter == '\0') {
    const int chosen = choose_zone();
    if (chosen == 27) return 27;
    zone_letter = static_cast<char>(chosen);
  }
  const Zone* zone = find_zone(zone_letter);
  if (!zone) fatal_error("Invalid time zone code.");
  return zone->standard_offset_h + (zone->letter != 'Z' && is_dst() ? 1 : 0);
}

std::int64_t utc_clock_ms() {
  constexpr std::int64_t MS_PER_HOUR = 3600000;
  char zone = settings.program_zone;
  const int offset_h = zone_known(zone) ? zone_offset(zone) : 0;
  return pal::dos_clock_ms() - offset_h * MS_PER_HOUR;
}

void shift_clock(int from_offset, int to_offset) {
  pal::DosDateTime t = pal::dos_get_datetime();
  t.hour += to_offset - from_offset;
  // Offsets differ by less than a day, so the date moves by one day at most.
  if (t.hour < 0) {
    t.hour += 24;
    if (--t.day == 0) {
      if (--t.month == 0) {
        t.month = 12;
        --t.year;
      }
      t.day = days_in_month_of(t.year, t.month);
    }
  } else if (t.hour > 23) {
    t.hour -= 24;
    if (++t.day > days_in_month_of(t.year, t.month)) {
      t.day = 1;
      if (++t.month > 12) {
        t.month = 1;
        ++t.year;
      }
    }
  }
  pal::dos_set_date(t.year, t.month, t.day);
  pal::dos_set_time(t.hour, t.minute, t.second, t.hundredths);
}

void show_clock_until_key(int row, int col, int warnings) {
  // What this call wrote last; empty at first, so that the line is always drawn once,
  // even when a key is already waiting (the screen was usually just cleared).
  char last[48] = "";
  do {
    char line[48];
    const bool flag_says_dst = settings.dst_flag == 'Y';
    if (warnings && settings.program_zone != 'Z' && (is_dst() != 0) != flag_says_dst) {
      std::strcpy(line, flag_says_dst ? "*** ADJUST CLOCK -1h ***" : "*** ADJUST CLOCK +1h ***");
    } else {
      std::strcpy(line, "day mon dd ccyy hh:mi");
      fill_date_time(line);
      std::strcat(line, zone_name(settings.program_zone));
    }
    if (std::strcmp(line, last) != 0) {
      put_text(row, col, line, 'N');
      std::strcpy(last, line);
    }
  } while (!key_waiting());
}

bool zone_known(char zone_letter) { return find_zone(zone_letter) != nullptr; }
