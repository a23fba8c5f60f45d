// The flight plan editor: the table of the plan with a cursor, and the keys that add,
// delete, page, switch views, show a facility or the plan view, and leave.
#include <cctype>
#include <cstring>

#include "app/settings.h"
#include "plan/facility_page.h"
#include "plan/flight_plan.h"
#include "plan/ident_text.h"
#include "plan/plan_editor.h"
#include "plan/plan_table.h"
#include "plan/plan_screens.h"
#include "platform/keyboard.h"
#include "ui/screen.h"

namespace {

constexpr int MARKER = 0x10;  // right-pointing triangle
constexpr int APPEND_PROMPT_COL = 9;
constexpr int APPEND_PROMPT_WIDTH = 24;
constexpr int KEY_F2 = pal::scan::F1 + 1;
constexpr int KEY_F3 = pal::scan::F1 + 2;
constexpr int KEY_F4 = pal::scan::F1 + 3;

struct Editor {
  int cursor = 0;  // table row 0 to 13; its screen row is one lower
  int page = 0;
  int rows = 0;    // table rows of the last drawing
  bool redraw = true;

  int index() const { return page * PLAN_PAGE_ROWS + cursor; }
  int screen_row() const { return cursor + 1; }

  // The actions of the keys.
  void insert() {
    const FlightPlan& p = flight_plan;
    const int i = index();
    // Between two fixes of one airway stretch nothing may be inserted.
    if (i > 0 && i < p.count && !blank_ident(p.entries[i].airway) && !blank_ident(p.entries[i - 1].airway))
      return;
    add_waypoint("", cursor, rows, page, i);
    compute_legs();
    redraw = true;
  }
  void view() {
    if (flight_plan.count < 2) return;
    show_plan_view();
    redraw = true;
  }
  void info() {
    const int i = index();
    if (i >= flight_plan.count) return;
    const FlightPlanEntry& e = flight_plan.entries[i];
    if (e.ident[0] == '*' || std::memcmp(e.ident, UNKNOWN_FIX, 5) == 0) return;
    clear_screen();
    show_facility_page(e.wp_index);
    press_enter();
    redraw = true;
  }
  void up() {
    if (rows == 0) return;
    if (--cursor < 0) cursor = rows;
    if (cursor == PLAN_PAGE_ROWS) cursor = PLAN_PAGE_ROWS - 1;
  }
  void down() {
    if (rows == 0) return;
    if (++cursor == PLAN_PAGE_ROWS || cursor > rows) cursor = 0;
  }
  void previous_page() {
    if (page == 0) return;
    --page;
    cursor = 0;
    redraw = true;
  }
  void next_page() {
    // A full page always leads on, if only to the empty row for appending.
    if (rows != PLAN_PAGE_ROWS && (flight_plan.count - 1) / PLAN_PAGE_ROWS < page + 1) return;
    ++page;
    cursor = 0;
    redraw = true;
  }
  void remove() {
    put_char(screen_row(), 0, ' ', SCREEN_COLS, 'N');
    const int i = index();
    if (i < flight_plan.count) delete_entry(i);
    if (i > flight_plan.count) cursor = page = 0;
    compute_legs();
    redraw = true;
  }

  // Acts on one key (an extended key by its scan code); false when the pilot leaves.
  bool act(int key, bool extended) {
    namespace scan = pal::scan;
    if (!extended) {
      switch (std::toupper(key)) {
        case 13: insert(); break;
        case 27:
        case '1': return false;
      }
      return true;
    }
    switch (key) {
      case scan::F1: return false;
      case KEY_F2: view(); break;
      case KEY_F3:
        table_view = table_view == 0 ? 1 : 0;
        redraw = true;
        break;
      case KEY_F4: info(); break;
      case scan::UP: up(); break;
      case scan::DOWN: down(); break;
      case scan::PGUP:
      case scan::LEFT: previous_page(); break;
      case scan::PGDN:
      case scan::RIGHT: next_page(); break;
      case scan::DEL: remove(); break;
    }
    return true;
  }
};

}  // namespace

void run_plan_editor() {
  // The legs need a planned airspeed: both values are 0 until the pilot has entered them.
  while (settings.planned_tas == settings.planned_wind_speed || settings.planned_tas == 0)
    if (planned_wind_screen() == 27) return;
  clear_screen();
  table_view = 0;
  Editor editor;
  for (;;) {
    compute_legs();
    if (editor.redraw) {
      editor.rows = draw_plan_table(editor.page);
      editor.redraw = false;
    }
    const bool append_row = editor.index() == flight_plan.count;
    const int row = editor.screen_row();
    if (append_row) put_text(row, APPEND_PROMPT_COL, "Press ENTER to add WP", 'N');
    put_char(row, 0, MARKER, 1, 'N');
    int key = read_key();
    const bool extended = key == 0;
    if (extended) key = read_key();
    put_char(row, 0, ' ', 1, 'N');
    if (append_row) put_char(row, APPEND_PROMPT_COL, ' ', APPEND_PROMPT_WIDTH, 'N');
    if (!editor.act(key, extended)) return;
  }
}
