// The interactive ident lookup with the choice among several facilities of one ident.
#include <cstdio>
#include <cstring>
#include <vector>

#include "db/coordinates.h"
#include "db/facility_types.h"
#include "db/fields.h"
#include "db/waypoint_lookup.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

IdentChooser ident_chooser = nullptr;

constexpr int IDENT_SIZE = 5;
// The choice field sits on the row after the last line, so at most 14 lines fit above
// it on the 16-row screen; further records of the ident are not listed (only the first
// nine can be chosen with the one-digit field in any case).
constexpr int MAX_CHOICE_LINES = 14;
constexpr int CHOICE_COL = 5;

void pad_ident(char* ident) {
  const std::size_t length = std::strlen(ident);
  for (std::size_t i = length; i < IDENT_SIZE; ++i) ident[i] = ' ';
  ident[IDENT_SIZE] = '\0';
}

void show_searching(const char* ident) {
  char text[48];
  std::snprintf(text, sizeof text, "Searching for %s", ident);
  const int length = trim("lr", text);
  put_char(3, 0, ' ', SCREEN_COLS, 'N');
  put_text(3, (SCREEN_COLS - length) / 2, text, 'N');
}

// Lists the records of the ident on rows 1, 2, ...; returns how many were listed.
int list_matches(const char* ident, Waypoint& waypoint) {
  clear_screen();
  char line[64];
  std::snprintf(line, sizeof line, "%s more than 1 match:", ident);
  put_text(0, 0, line, 'N');
  int lines = 0;
  int found = find_waypoint(ident, waypoint, FIND_FIRST);
  while (found && lines < MAX_CHOICE_LINES) {
    ++lines;
    const char* lat = format_deg_min(from_db_units(waypoint.lat), 0);
    const char* lon = format_deg_min(from_db_units(waypoint.lon), 1);
    std::snprintf(line, sizeof line, "%1d: %7.7s @ %s  %s", lines,
                  facility_type_name(waypoint.type), lat, lon);
    // Only a line from 10 on with a south latitude and an east longitude is longer than
    // the row; those lines cannot be chosen, and their end is cut at the screen's edge.
    line[SCREEN_COLS - CHOICE_COL] = '\0';
    put_text(lines, CHOICE_COL, line, 'N');
    found = find_waypoint(ident, waypoint, FIND_NEXT);
  }
  return lines;
}

// 1 to `lines`, or 0 for Esc, an empty field, 0 or a number above the list.
int ask_choice(int lines) {
  char choice[2] = "";
  static const char DIGITS[] = {'0', CLASS_RANGE, '9', '\0'};
  add_field(lines + 1, 0, "Your Choice ? [", choice, 1, DIGITS, nullptr, nullptr, nullptr, nullptr);
  if (run_form("Cr Esc") == FORM_ESC) return 0;
  if (choice[0] < '1' || choice[0] > '9') return 0;
  const int number = choice[0] - '0';
  return number <= lines ? number : 0;
}

// The choice of the caller's chooser among every record of the ident.
int chosen_without_list(const char* ident, Waypoint& waypoint) {
  std::vector<Waypoint> matches;
  for (int found = find_waypoint(ident, waypoint, FIND_FIRST); found; found = find_waypoint(ident, waypoint, FIND_NEXT))
    matches.push_back(waypoint);
  const int choice = ident_chooser(ident, matches);
  return choice >= 1 && choice <= static_cast<int>(matches.size()) ? choice : 0;
}

}  // namespace

void set_ident_chooser(IdentChooser chooser) { ident_chooser = chooser; }

int search_ident(char* ident, Waypoint& waypoint) {
  pad_ident(ident);
  show_searching(ident);
  if (!find_waypoint(ident, waypoint, FIND_FIRST)) {
    put_text(5, 15, "NOT FOUND", 'N');
    press_enter();
    return 0;
  }
  if (!find_waypoint(ident, waypoint, FIND_NEXT)) {
    // One match: FIND_NEXT left last_found_index on the record after it.
    find_waypoint(ident, waypoint, FIND_FIRST);
    return 1;
  }
  const int choice = ident_chooser ? chosen_without_list(ident, waypoint) : ask_choice(list_matches(ident, waypoint));
  if (choice == 0) return 0;
  clear_screen();
  find_waypoint(ident, waypoint, FIND_FIRST);
  for (int i = 1; i < choice; ++i) find_waypoint(ident, waypoint, FIND_NEXT);
  return 1;
}
