// The plan table of the editor: one row per entry, with the planned ground speed, track,
// variation, leg and total (view 0) or the airway and its MEA (view 1).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plan/flight_plan.h"
#include "plan/plan_table.h"
#include "ui/screen.h"

int table_view = 0;

namespace {

// Table header and footer of each view; 0xB3 is the code page 437 column separator.
struct TableView {
  const char* header;
  const char* footer;
};
constexpr TableView TABLE_VIEWS[] = {
    {"IDENT\xB3GS \xB3TTRK/MV\xB3   LEG    \xB3  TOTAL", "F1=SAVE F2=VIEW F3=AIRWAY F4=INFO"},
    {"IDENT\xB3 AWY \xB3 MEA \xB3   LEG    \xB3  TOTAL", "F1=SAVE F2=VIEW F3=GS&TRACK F4=INFO"},
};

// Row text written from column 1: at most the rest of the 40 columns.
constexpr int ROW_TEXT_MAX = SCREEN_COLS - 1;
// The row of the last entry keeps the ident and its separator.
constexpr int LAST_ROW_LENGTH = 6;
// Characters of the view-0 row holding the true track and the variation.
constexpr int TRACK_FIRST = 10;
constexpr int VARIATION_LAST = 16;
// A time beyond this many minutes shows as this many; it keeps the hours an int.
constexpr double TIME_MAX_MINUTES = 999999.0;

// "%2d:%2d" hours and minutes, the first minute digit never blank, cut to 5 characters:
// 65 minutes gives " 1:05".
void format_time(double minutes, char (&text)[6]) {
  const double m = std::clamp(minutes, -TIME_MAX_MINUTES, TIME_MAX_MINUTES);
  const int hours = static_cast<int>(m / 60);
  const int rest = static_cast<int>(m - 60.0 * hours);
  char full[32];
  std::snprintf(full, sizeof full, "%2d:%2d", hours, rest);
  if (full[3] == ' ') full[3] = '0';
  std::snprintf(text, sizeof text, "%.5s", full);
}

void replace_blanks(char* text, int first, int last) {
  for (int k = first; k <= last && text[k] != '\0'; ++k)
    if (text[k] == ' ') text[k] = '0';
}

void row_text(int i, char (&text)[64]) {
  const FlightPlan& p = flight_plan;
  const FlightPlanEntry& e = p.entries[i];
  char leg_time[6];
  char total_time[6];
  format_time(e.leg_time, leg_time);
  format_time(e.cum_time, total_time);
  if (table_view == 0) {
    char variation[8];
    if (e.type & 0x80)
      std::snprintf(variation, sizeof variation, "===");
    else
      std::snprintf(variation, sizeof variation, "%2d%c", std::abs(e.mag_var), e.mag_var >= 0 ? 'W' : 'E');
    std::snprintf(text, sizeof text, "%-5.5s\xB3%3.0lf\xB3%3.0lf/%3.3s\xB3%4.0lf %s\xB3%4.0lf %s", e.ident,
                  e.leg_ground_speed, e.leg_course, variation, e.leg_dist, leg_time, e.cum_dist, total_time);
    replace_blanks(text, TRACK_FIRST, VARIATION_LAST);
  } else {
    char airway[6] = "";
    char mea[8] = "";
    if (airway_leg(p, i)) {
      std::snprintf(airway, sizeof airway, "%s", e.airway);
      if (e.gap)
        std::snprintf(mea, sizeof mea, "*GAP*");
      else if (e.mea != 0)
        std::snprintf(mea, sizeof mea, "%5d", e.mea);
    }
    std::snprintf(text, sizeof text, "%-5.5s\xB3%5.5s\xB3%5.5s\xB3%4.0lf %s\xB3%4.0lf %s", e.ident, airway, mea,
                  e.leg_dist, leg_time, e.cum_dist, total_time);
  }
  text[i == p.count - 1 ? LAST_ROW_LENGTH : ROW_TEXT_MAX] = '\0';
}

}  // namespace

int draw_plan_table(int page) {
  clear_screen();
  const TableView& view = TABLE_VIEWS[table_view == 0 ? 0 : 1];
  put_text(0, 1, view.header, 'N');
  put_text(15, 0, view.footer, 'N');
  int rows = 0;
  for (int i = page * PLAN_PAGE_ROWS; i < flight_plan.count && rows < PLAN_PAGE_ROWS; ++i, ++rows) {
    char ident[6];
    std::snprintf(ident, sizeof ident, "%s", flight_plan.entries[i].ident);
    if (trim("lr", ident) == 0) continue;
    char text[64];
    row_text(i, text);
    put_text(rows + 1, 1, text, 'N');
  }
  return rows;
}
