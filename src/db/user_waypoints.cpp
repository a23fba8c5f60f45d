// The User Waypoints menu's five operations on USER.DB.
#include "db/user_waypoints.h"

#include <cstdio>
#include <cstring>

#include "db/lat_lon_entry.h"
#include "db/user_file.h"
#include "db/user_screens.h"
#include "db/waypoint_lookup.h"
#include "platform/files.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

const char IDENT_CHARS[] = {'A', CLASS_RANGE, 'Z', ' ', '0', CLASS_RANGE, '9', '\0'};

const char* title_of(char mode) {
  switch (mode) {
    case 'A':
    case 'R': return "Add User Waypoint";
    case 'M': return "Modify User Waypoint";
    case 'D': return "Delete User Waypoint";
    default: return nullptr;
  }
}

// "*" and the typed characters, blank padded to 5; false on Esc or an empty ident.
bool ask_ident(char (&ident)[6]) {
  char typed[8] = "";
  add_field(4, 9, "User WP Ident [", typed, 4, IDENT_CHARS, nullptr, nullptr, clear_on_first_key,
            nullptr);
  if (run_form("Cr Esc") == FORM_ESC || trim("lr", typed) == 0) return false;
  std::snprintf(ident, sizeof ident, "*%-4.4s", typed);
  return true;
}

std::FILE* open_user_file() {
  std::FILE* file = pal::dos_fopen_update(USER_FILE_NAME);
  if (!file) fatal_error("Can't access USER.DB");
  return file;
}

void abandon(const char* message) {
  put_text(7, 3, message, 'N');
  press_enter();
}

// A write that did not reach the card leaves USER.DB as it was; the pilot is told so.
void save(const std::vector<UserRecord>& records) {
  if (!save_user_records(records)) abandon("Can't access USER.DB");
}

void add(char mode, const char* ident, std::vector<UserRecord>& records) {
  std::int32_t lat = 0;
  std::int32_t lon = 0;
  int var = 0;
  const int entered =
      mode == 'A' ? enter_lat_lon(lat, lon, var) : enter_relative_position(lat, lon, var);
  if (!entered) return;
  clear_screen();
  insert_user_record(records, user_record(ident, lat, lon, var));
  save(records);
}

void modify(const Waypoint& found, int number, std::vector<UserRecord>& records) {
  std::int32_t lat = found.lat;
  std::int32_t lon = found.lon;
  int var = found.mag_var;
  if (!enter_lat_lon(lat, lon, var)) return;
  Waypoint changed = found;
  changed.lat = lat;
  changed.lon = lon;
  changed.mag_var = static_cast<std::int8_t>(var);
  encode_record(changed, records[static_cast<std::size_t>(number - 1)].data());
  save(records);
}

}  // namespace

void user_waypoint_screen(char mode) {
  clear_screen();
  if (const char* title = title_of(mode)) show_title(title);
  char ident[6] = "";
  if (mode != 'L' && !ask_ident(ident)) return;

  std::FILE* file = open_user_file();
  if (mode == 'L') {
    list_user_waypoints(file);
    std::fclose(file);
    return;
  }
  Waypoint found;
  const int number = find_user_waypoint(ident, found, file);
  std::vector<UserRecord> records = read_user_records(file);
  std::fclose(file);
  // The search counts whole records only, as the read does.
  if (number > static_cast<int>(records.size())) return;

  if (number != 0) {
    switch (mode) {
      case 'A':
      case 'R': abandon("Ident in use: Operation Abandoned."); return;
      case 'M': modify(found, number, records); return;
      case 'D':
        clear_screen();
        delete_user_record(records, static_cast<std::size_t>(number - 1));
        save(records);
        return;
      default: return;
    }
  }
  switch (mode) {
    case 'M':
    case 'D': abandon("Ident not found: Operation Abandoned."); return;
    case 'A':
    case 'R': add(mode, ident, records); return;
    default: return;
  }
}
