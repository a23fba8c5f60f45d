// Naming the waypoint to add in the editor: a typed ident, a search by facility name
// (/N) or city (/C), or a whole airway from the previous waypoint (/A); and the
// confirmation of the waypoint added.
#include <cstdio>
#include <cstring>
#include <string>

#include "db/airways.h"
#include "db/facility_types.h"
#include "db/name_files.h"
#include "db/name_search.h"
#include "db/records.h"
#include "plan/flight_plan.h"
#include "plan/ident_entry.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

constexpr char R = CLASS_RANGE;
// Letters, digits and blank; the ident also takes "*" (user waypoints) and "/" (commands),
// the airway name "*" (list the airways).
const char IDENT_CLASS[] = {'A', R, 'Z', ' ', '0', R, '9', ' ', ' ', R, ' ', ' ', '*', R, '*', ' ', '/', R, '/', '\0'};
const char AIRWAY_CLASS[] = {'A', R, 'Z', ' ', '0', R, '9', ' ', ' ', R, ' ', ' ', '*', R, '*', '\0'};
const char NAME_CLASS[] = {'A', R, 'Z', ' ', '0', R, '9', ' ', ' ', R, ' ', '\0'};

constexpr int SEARCH_TEXT_WIDTH = 10;

// One field on a screen of its own; false on Esc.
bool ask(int row, const char* label, char* answer, int width, const char* char_class) {
  answer[0] = '\0';
  add_field(row, 0, label, answer, width, char_class, "", nullptr, nullptr, nullptr);
  return run_form("Cr Esc") != 27;
}

// /N and /C: the facility chosen in the name or city search.
int search_by(int row, const char* label, char which, Waypoint& waypoint, char* ident) {
  char text[SEARCH_TEXT_WIDTH + 1];
  if (!ask(row, label, text, SEARCH_TEXT_WIDTH, NAME_CLASS)) return 0;
  if (!search_name_or_city(waypoint, text, which)) return 0;
  std::memcpy(ident, waypoint.ident, 5);
  ident[5] = '\0';
  return 1;
}

// /A: the airway from entry index - 1. The placeholder entry that the ident was typed
// into gives up its slot before the airway is chosen, so that the plan as it will be is
// what counts: a stretch may fill the plan to its last entry. index is then left past the
// end, where the caller's removal of the placeholder has nothing to remove.
void insert_airway(int& index) {
  FlightPlan& p = flight_plan;
  char airway[6];
  if (!ask(4, "AIRWAY NAME OR * TO LIST [", airway, 5, AIRWAY_CLASS)) return;
  if (airway[0] == '*') airway[0] = '\0';
  delete_entry(index);
  const int count_before = p.count;
  const bool inserted = choose_airway(p.entries[index - 1].ident, airway, index) != 0;
  // When the stretch could not be expanded the destination fix is taken out again, so
  // that a refused airway leaves the plan as it was.
  if (!inserted && p.count > count_before) delete_entry(index);
  index = p.count;
}

}  // namespace

int enter_ident(int& index, Waypoint& waypoint, char* ident, int col, int row) {
  put_text(row, col + 7, "\x1B enter ident or /N or /C or /A", 'N');
  ident[0] = '\0';
  add_field(row, col, "[", ident, 5, IDENT_CLASS, "", nullptr, clear_on_first_key, nullptr);
  const int key = run_form("Cr Esc");
  put_char(row, col, ' ', 31, 'N');
  if (key == 27) return 0;
  trim("lr", ident);
  if (ident[0] != '/') return 1;

  clear_screen();
  switch (ident[1]) {
    case 'A':
      if (index > 0) insert_airway(index);
      return 0;
    case 'C': return search_by(8, "CITY NAME [", 'C', waypoint, ident);
    case 'N': return search_by(7, "FACILITY NAME [", 'N', waypoint, ident);
    default: return 0;
  }
}

void show_accepted_screen(const Waypoint& waypoint) {
  // The name comes from NAME.DB wherever the database keeps it, as on every other screen.
  std::string name;
  if (std::FILE* file = open_name_file(NAME_FILE_NAME)) {
    NameRecord record;
    if (waypoint.name_rec != 0 && read_name_record(file, waypoint.name_rec, record)) name = name_text(record);
    std::fclose(file);
  }
  put_text(6, 16, facility_type_name(waypoint.type), 'N');
  char line[48];
  std::snprintf(line, sizeof line, "%-5.5s %s", waypoint.ident, name.c_str());
  show_centred(8, line);
  put_text(10, 16, "ACCEPTED", 'N');
  press_enter();
}
