// The LOAD FLIGHT PLAN and DELETE FLIGHT PLAN screens: the saved plans in a numbered
// list, 20 to a page, in the order the directory search gives them; the pilot answers
// with a number.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "nav/targets.h"
#include "plan/flight_plan.h"
#include "plan/plan_files.h"
#include "plan/plan_screens.h"
#include "platform/files.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

constexpr int FIRST_LIST_ROW = 2;
constexpr int LAST_LIST_ROW = 11;
constexpr int LIST_COLS[] = {0, 20};
const char DIGITS[] = {'0', CLASS_RANGE, '9', '\0'};

void show_message(int row, int col, const char* text) {
  clear_screen();
  put_text(row, col, text, 'N');
  press_enter();
}

void show_failure(const char* what, const std::string& name) {
  char text[SCREEN_COLS + 1];
  std::snprintf(text, sizeof text, "CANNOT %s %s", what, name.c_str());
  show_message(4, (SCREEN_COLS - static_cast<int>(std::strlen(text))) / 2, text);
}

// One list entry: the number and the name up to its first ".", cut to stay within its
// half of the row (names other programs put on the card can be long).
void show_entry(int row, int col, int number, const std::string& file_name) {
  char text[20];
  std::snprintf(text, sizeof text, "%2d. %s", number,
                file_name.substr(0, file_name.find('.')).c_str());
  put_text(row, col, text, 'N');
}

// The n-th saved plan from the start of the search, or the last one when there are
// fewer; empty when there is none any more.
std::string nth_plan_file(int n) {
  pal::FindData find;
  if (!pal::dos_findfirst(PLAN_FILE_PATTERN, find)) return "";
  for (int k = 1; k < n && pal::dos_findnext(find); ++k) {
  }
  return find.name;
}

void load_plan_file(const std::string& name) {
  std::FILE* file = pal::dos_fopen(name, "rb");
  if (!file) return show_failure("READ", name);  // the plan in memory stays
  const PlanRead read = load_flight_plan(file, name.c_str(), MissingFix::reject);
  std::fclose(file);
  if (read == PlanRead::read) plan_changed();
}

// Shows the list page by page until the pilot picks a number; true with that file in
// `name`, false when the pilot left (or there is nothing to choose).
bool choose_from_list(PlanFileChoice choice, std::string& name) {
  pal::FindData find;
  if (!pal::dos_findfirst(PLAN_FILE_PATTERN, find)) {
    show_message(4, 9, "NO SAVED FLIGHT PLANS");
    return false;
  }
  int number = 1;
  bool more = true;
  for (;;) {
    clear_screen();
    show_title(choice == PlanFileChoice::load ? "LOAD FLIGHT PLAN" : "DELETE FLIGHT PLAN");
    int last_row = FIRST_LIST_ROW;
    int last_number = 0;
    for (int row = FIRST_LIST_ROW; row <= LAST_LIST_ROW && more; ++row) {
      for (int col : LIST_COLS) {
        if (!more) break;
        show_entry(row, col, number, find.name);
        last_row = row;
        last_number = number;
        more = pal::dos_findnext(find);
        if (more) ++number;
      }
    }

    std::string label = "Your Choice? ";
    if (more) label += "(\x11\xD9 for more) ";  // the two characters draw the Enter key
    label += "[";
    char answer[3] = "";
    add_field(last_row + 3, (37 - static_cast<int>(label.size())) / 2, label.c_str(), answer,
              2, DIGITS, nullptr, nullptr, clear_on_first_key, nullptr);
    if (run_form("Cr Esc F1") == FORM_ESC) return false;
    if (trim("lr", answer) == 0) {
      if (more) continue;
      return false;
    }
    const int n = std::atoi(answer);
    if (n < 1 || n > last_number) return false;
    name = nth_plan_file(n);
    return !name.empty();
  }
}

}  // namespace

void choose_plan_file(PlanFileChoice choice) {
  std::string name;
  while (choose_from_list(choice, name)) {
    if (choice == PlanFileChoice::load) return load_plan_file(name);
    // Deleted: the list is shown anew.
    if (pal::dos_remove(name) != 0) show_failure("DELETE", name);
  }
}
