// The form callbacks of the logbook entry form and the report dates.
#include <cstdio>
#include <cstring>

#include "tools/flight_times.h"
#include "tools/logbook.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

bool time_is_set(const char* time_text) { return time_text[std::strspn(time_text, " ")] != '\0'; }

}  // namespace

void format_block_hours(const char* start, const char* end, char* hours_text) {
  // A time never set is no 00:00: an engine start without a shut-down is no 14-hour flight.
  if (!time_is_set(start) || !time_is_set(end)) {
    hours_text[0] = '\0';
    return;
  }
  std::int16_t hours = 0, tenths = 0;
  hours_tenths(elapsed_minutes(start, end), hours, tenths);
  char text[16];  // a day at most: "%3d.%1d" gives 5 characters
  std::snprintf(text, sizeof text, "%3d.%1d", hours, tenths);
  std::snprintf(hours_text, 6, "%.5s", text);
}

int date_keys(int key, char* edit_text, int, int, int extended) {
  if (!extended && key == ' ') {
    char today[] = "ccyymmdd";
    fill_date_time(today);
    std::snprintf(edit_text, 9, "%.8s", today);
    redisplay_field();
  }
  return key;  // the blank itself goes on, and the field's digits-only class drops it
}

// Only a whole date is stored: a date typed short or with a blank inside would compare
// wrongly against the report dates and could not be exported.
int valid_date(char* text, int) {
  return log_date_valid(text) ? 1 : 0;
}

int valid_hours(char* text, int) {
  char trimmed[6];
  std::snprintf(trimmed, sizeof trimmed, "%.5s", text);
  trim("lr", trimmed);
  std::snprintf(text, 6, "%5s", trimmed);
  redisplay_field();
  return 1;
}

int x_toggle(int key, char* edit_text, int, int, int extended) {
  if (extended) return key;
  if (key == ' ') return edit_text[0] == 'X' ? ' ' : 'X';
  if (key == 'x') return 'X';
  return key;
}

namespace {

// Recomputes `hours` from two block times when both are set, into the field being entered.
void recompute_hours(char* start, char* end, char* hours, char* edit_text) {
  trim("lr", start);
  trim("lr", end);
  if (!start[0] || !end[0]) return;
  format_block_hours(start, end, hours);
  std::strcpy(edit_text, hours);
}

}  // namespace

int flight_time_check(char* edit_text, int) {
  recompute_hours(log_record.engine_start, log_record.engine_off, log_record.flight_time, edit_text);
  return 1;
}

int air_time_check(char* edit_text, int) {
  recompute_hours(log_record.takeoff, log_record.landing, log_record.air_time, edit_text);
  return 1;
}
