// Adding one waypoint from the database to the plan, typed by the pilot or named by the
// caller (the stored plan, an airway insertion).
#include <cstring>

#include "db/fields.h"
#include "db/records.h"
#include "db/waypoint_lookup.h"
#include "plan/flight_plan.h"
#include "plan/ident_entry.h"
#include "plan/ident_text.h"
#include "plan/plan_table.h"
#include "ui/screen.h"

int add_waypoint(const char* ident, int cursor_row, int& rows_drawn, int page, int index) {
  FlightPlan& p = flight_plan;
  if (p.count >= PLAN_LIMIT) {
    clear_screen();
    put_text(4, 12, "Flight Plan Full", 'N');
    press_enter();
    clear_screen();
    return 0;
  }
  if (index < 0 || index > p.count) return 0;
  insert_slot(index);

  const bool interactive = ident[0] == '\0';
  Waypoint waypoint{};
  bool delivered = false;
  if (interactive) {
    rows_drawn = draw_plan_table(page);
    // The ident entry types straight into the new entry, where an airway insertion
    // finds its placeholder again.
    if (!enter_ident(index, waypoint, p.entries[index].ident, 1, cursor_row + 1)) {
      delete_entry(index);
      return 0;
    }
    set_ident(p.entries[index].ident, p.entries[index].ident);
    delivered = !blank_ident(waypoint.ident);
    clear_screen();
  } else {
    set_ident(p.entries[index].ident, ident);
  }

  if (!delivered && !search_ident(p.entries[index].ident, waypoint)) {
    clear_screen();
    delete_entry(index);
    return 0;
  }

  FlightPlanEntry& e = p.entries[index];
  e.lat = from_db_units(waypoint.lat);
  e.lon = from_db_units(waypoint.lon);
  e.mag_var = waypoint.mag_var;
  e.type = waypoint.type;
  e.wp_index = last_found_index;
  if (interactive && e.ident[0] != '*') show_accepted_screen(waypoint);
  return 1;
}
