// The editor's airway command: the airways through a fix, the fixes of the chosen
// airway, and the destination fix, before the stretch is expanded into the plan.
#include <cstdio>
#include <cstring>

#include "db/airway_file.h"
#include "db/airways.h"
#include "plan/flight_plan.h"
#include "plan/ident_text.h"
#include "platform/video.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

constexpr int AIRWAY_LIST_LIMIT = 20;
constexpr int ITEMS_PER_ROW = 5;
constexpr int ROWS_PER_PAGE = 13;
constexpr unsigned char SOLID_BLOCK = 219;

// Letters, digits and blank.
const char NAME_CLASS[] = {'A', CLASS_RANGE, 'Z', ' ', '0', CLASS_RANGE, '9', ' ', ' ', CLASS_RANGE, ' ', '\0'};

// Ends a row of the list. Five items fill all 40 columns; where the screen is 40 columns
// wide the cursor has already wrapped to the next row, which then must not be skipped.
void finish_row() {
  int row = 0;
  int col = 0;
  pal::video_get_cursor(row, col);
  if (col != 0) print_text("\n");
}

// Asks for a name in one 5-character field; false on Esc or an empty answer.
bool ask_name(int row, int col, const char* label, char (&answer)[6]) {
  answer[0] = '\0';
  add_field(row, col, label, answer, 5, NAME_CLASS, "", nullptr, nullptr, nullptr);
  if (run_form("Cr Esc") == FORM_ESC) return false;
  return trim("lr", answer) > 0;
}

// The airways that have a point at `fix`, in file order, at most 20.
int airways_through(std::FILE* file, const char* fix, char (&names)[AIRWAY_LIST_LIMIT][6]) {
  int listed = 0;
  char current[6];
  set_ident(current, "!!!");  // matches no airway
  bool met = false;
  AirwayPoint point;
  for (long p = 0; listed < AIRWAY_LIST_LIMIT && read_airway_point(file, p, point); ++p) {
    if (std::memcmp(point.airway, current, 5) != 0) {
      if (met) std::memcpy(names[listed++], current, sizeof current);
      std::memcpy(current, point.airway, 5);
      met = false;
      if (listed == AIRWAY_LIST_LIMIT) break;
    }
    if (std::memcmp(point.fix, fix, 5) == 0) met = true;
  }
  if (met && listed < AIRWAY_LIST_LIMIT) std::memcpy(names[listed++], current, sizeof current);
  return listed;
}

// Lists the airways through the fix and asks for one; false when the pilot cancels.
bool pick_airway(std::FILE* file, const char* fix, char (&airway)[6]) {
  clear_screen();
  print_text("SEARCHING...");
  char names[AIRWAY_LIST_LIMIT][6];
  const int listed = airways_through(file, fix, names);
  clear_screen();
  print_format("AIRWAYS PASSING THROUGH %5.5s\n", fix);
  for (int k = 0; k < listed; ++k) {
    print_format("%-5.5s   ", names[k]);
    if ((k + 1) % ITEMS_PER_ROW == 0) finish_row();
  }
  return ask_name(15, 10, "SELECT AIRWAY [", airway);
}

// Shows the fixes of the airway from its first point, the fix marked, a page at a time.
void show_airway(std::FILE* file, long first, const char* airway, const char* fix) {
  clear_screen();
  print_format("AIRWAY %5.5s\n", airway);
  int items = 0;
  AirwayPoint point;
  for (long p = first; read_airway_point(file, p, point); ++p) {
    if (std::memcmp(point.airway, airway, 5) != 0) break;
    // Points named by a digit (and the like) are not fixes to fly to.
    if (static_cast<unsigned char>(point.fix[0]) <= '9') continue;
    if (std::memcmp(point.fix, fix, 5) == 0)
      print_format("%c%-5.5s%c ", SOLID_BLOCK, point.fix, SOLID_BLOCK);
    else
      print_format("%-5.5s   ", point.fix);
    ++items;
    if (items % ITEMS_PER_ROW != 0) continue;
    finish_row();
    if (items % (ITEMS_PER_ROW * ROWS_PER_PAGE) == 0) {
      print_text("\nPRESS ANY KEY TO VIEW MORE.");
      if (read_key() == 0) read_key();
      clear_screen();
    }
  }
}

}  // namespace

std::int16_t choose_airway(const char* fix_text, const char* airway_text, int a) {
  char fix[6];
  char airway[6];
  set_ident(fix, fix_text);
  std::snprintf(airway, sizeof airway, "%s", airway_text);
  std::FILE* file = open_airway_file();
  if (!file) return 0;

  if (trim("lr", airway) == 0 && !pick_airway(file, fix, airway)) {
    std::fclose(file);
    return 0;
  }
  set_ident(airway, airway);
  long first = 0;
  const AirwaySearch found = find_airway(file, airway, first);
  if (found != AirwaySearch::found) {
    if (found == AirwaySearch::not_found) {
      clear_screen();
      set_cursor(8, 9);
      print_format("AIRWAY %5.5s NOT FOUND", airway);
      press_enter();
    }
    std::fclose(file);
    return 0;
  }
  show_airway(file, first, airway, fix);
  std::fclose(file);

  char destination[6];
  if (!ask_name(15, 5, "SELECT DESTINATION FIX [", destination)) return 0;
  clear_screen();
  int rows = 0;
  if (!add_waypoint(destination, 0, rows, 0, a)) return 0;
  return expand_airway(airway, fix, destination, a, AirwayUse::insert);
}
