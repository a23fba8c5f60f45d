// The check-list screen: the twelve titles of CHKLIST.MAP, the items of the chosen list
// one screen at a time, and after a list whose title holds START the question whether to
// record the engine start time.
#include <cctype>
#include <cstring>

#include "app/menu_choice.h"
#include "app/settings.h"
#include "platform/files.h"
#include "tools/check_lists_file.h"
#include "tools/tool_screens.h"
#include "ui/screen.h"

namespace {

using Slots = char[CHECK_LISTS][CHECK_SLOT_ROOM];

// `text` cut to `columns` characters.
void put_cut(int row, int col, const char* text, int columns) {
  char shown[CHECK_SLOT_ROOM];
  std::snprintf(shown, sizeof shown, "%.*s", columns, text);
  put_text(row, col, shown, 'N');
}

// The slots hold whole titles; the menu shows what fits before the bar at column 19 and
// within the right half. (Titles are meant to be at most 16 characters.)
void draw_menu(const Slots& slots) {
  clear_screen();
  show_title("CHECK LISTS");
  put_char(1, 19, 194, 1, 'N');
  for (int i = 0; i < 6; ++i) {
    put_char(2 + i, 19, 179, 1, 'N');
    put_cut(2 + i, 0, slots[i], 19);
    put_cut(2 + i, 20, slots[6 + i], 20);
  }
}

int read_key_code() {
  const int key = read_key();
  return key == 0 ? read_key() : key;
}

// Item `k`: the title (cut before the counter at column 27) and the item centred on row
// 4; an item longer than the screen shows its first 40 characters.
void show_item(std::FILE* file, const char* slot, long position, int k, int n) {
  clear_screen();
  put_cut(0, 1, slot, 25);
  char counter[32];
  std::snprintf(counter, sizeof counter, "Item %2d of %2d", k + 1, n);
  put_text(0, 27, counter, 'N');
  draw_box(4, 0, 4, 39, 0, 1);
  char line[CHECK_LINE_ROOM] = "";
  if (std::fseek(file, position, SEEK_SET) == 0) read_check_line(file, line);
  line[SCREEN_COLS] = '\0';
  show_centred(4, line);
  set_cursor(7, 0);
}

bool is_next_key(int code) { return code == ' ' || code == 0x4D || code == 0x50; }
bool is_previous_key(int code) { return code == 0x48 || code == 0x4B; }

// Steps through the items until the pilot leaves the list.
void step_items(std::FILE* file, const char* slot, const long* positions, int n) {
  if (n == 0) {
    // A header with no items after it: nothing to check, so the list is done at once.
    clear_screen();
    put_cut(0, 1, slot, 25);
    put_text(4, 18, "DONE", 'N');
    read_key_code();
    return;
  }
  int k = 0;
  for (;;) {
    show_item(file, slot, positions[k], k, n);
    const int code = read_key_code();
    if (code == 27) return;
    if (is_previous_key(code)) {
      if (k > 0) --k;
    } else if (is_next_key(code)) {
      if (k + 1 < n) {
        ++k;
      } else {
        clear_screen();
        put_text(4, 18, "DONE", 'N');
        if (!is_previous_key(read_key_code())) return;
      }
    }
  }
}

void ask_start_time() {
  clear_screen();
  put_text(4, 11, "RECORD START TIME?", 'N');
  put_text(6, 1, "PRESS Y TO RECORD, ANY OTHER KEY = NO", 'N');
  put_text(9, 1, "IF YOU PRESS Y THEN AUTO TAKE-OFF AND", 'N');
  put_text(10, 1, "LAND TIMES WILL ALSO BE RESET", 'N');
  const int key = read_key_code();
  if (key != 'Y' && key != 'y') return;
  settings.takeoff_state = 0;
  settings.landing_state = 0;
  settings.auto_takeoff_time[0] = '\0';
  settings.auto_landing_time[0] = '\0';
  char now[] = "hhmi";
  fill_date_time(now);
  write_setting_text(settings_offset::ENGINE_START, 4, "%-4.4s", now);
  // The reset is kept too: otherwise the next start loads the old times again.
  write_setting_text(settings_offset::AUTO_TAKEOFF, 8, "%4.4s%4.4s", settings.auto_takeoff_time,
                     settings.auto_landing_time);
}

bool title_holds_start(const char* slot) {
  char upper[CHECK_SLOT_ROOM];
  std::snprintf(upper, sizeof upper, "%s", slot);
  for (char* c = upper; *c; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
  return std::strstr(upper, "START") != nullptr;
}

// Runs list `letter`; false when the screen has to end ("List too big.").
bool run_list(std::FILE* file, char letter, const char* slot) {
  if (!find_check_list(file, letter)) return true;
  long positions[CHECK_ITEMS_ROOM];
  const int n = collect_check_items(file, positions);
  if (n < 0) {
    clear_screen();
    print_text("List too big.");
    press_enter();
    return false;
  }
  step_items(file, slot, positions, n);
  if (title_holds_start(slot)) ask_start_time();
  return true;
}

}  // namespace

void check_lists() {
  clear_screen();
  // The file is only read, so it is opened for reading: a write-protected card still
  // shows its lists.
  std::FILE* file = pal::dos_fopen(CHECK_LIST_FILE, "rb");
  if (!file) {
    char message[40];
    std::snprintf(message, sizeof message, "Can't open %s", CHECK_LIST_FILE);
    put_text(4, 7, message, 'N');
    press_enter();
    return;
  }
  Slots slots;
  for (int i = 0; i < CHECK_LISTS; ++i) check_list_slot(file, static_cast<char>('A' + i), slots[i]);
  for (;;) {
    draw_menu(slots);
    const int key = menu_choice("ABCDEFGHIJKL", MenuClock::hidden);
    if (key == 27) break;
    if (!run_list(file, static_cast<char>(key), slots[key - 'A'])) break;
  }
  std::fclose(file);
}
