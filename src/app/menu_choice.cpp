#include <cctype>
#include <cstring>

#include "app/main_menu.h"
#include "app/time_zones.h"
#include "plan/flight_plan.h"
#include "ui/screen.h"

int menu_choice(const char* keys, int show_clock) {
  for (;;) {
    if (show_clock) show_clock_until_key(0, 16, 1);
    const int key = read_key();
    if (key == 0) {  // an extended key is read whole and ignored
      read_key();
      continue;
    }
    if (key == 27) return 27;
    const int upper = std::toupper(key);
    if (upper != 0 && std::strchr(keys, upper)) return upper;
  }
}

void show_plan_name(int row, int col) {
  char ident[6];
  if (flight_plan.count <= 0) {
    put_text(row, col, "NO FLIGHT PLAN", 'N');
  } else if (flight_plan.count == 1) {
    put_text(row, col, "LOCAL:", 'N');
    std::snprintf(ident, sizeof ident, "%.5s", flight_plan.entries[0].ident);
    put_text(row, col + 7, ident, 'N');
  } else {
    std::snprintf(ident, sizeof ident, "%.5s", flight_plan.entries[0].ident);
    put_text(row, col, ident, 'N');
    std::snprintf(ident, sizeof ident, "%.5s", flight_plan.entries[flight_plan.count - 1].ident);
    put_text(row, col + 6, ident, 'N');
  }
}
