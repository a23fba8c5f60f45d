#include "app/data_files.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "db/checksum.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/program_exit.h"
#include "platform/video.h"
#include "ui/screen.h"

DbFiles db_files{};
std::uint8_t scratch_page[SCRATCH_PAGE_SIZE];

namespace {

void show_running_clock() {
  char clock_line[] = "day, mon dd ccyy hh:mi:ss";
  fill_date_time(clock_line);
  put_text(7, 9, clock_line, 'N');
}

FileChecksum checksum_of(std::FILE* file) {
  FileChecksum checksum;
  for (;;) {
    show_running_clock();
    const std::size_t count = std::fread(scratch_page, 1, sizeof scratch_page, file);
    checksum_update(checksum, scratch_page, count);
    if (count < sizeof scratch_page) break;
  }
  return checksum;
}

// The screen's "is missing" again for the terminal, with the folders looked in and how
// to make a database.
void tell_missing_after_exit(const char* name, char mode) {
  std::error_code ec;
  std::string text = std::string(machine().program) + ": the database file " + name + " is missing; looked in\n";
  if (mode != LOCATE_CURRENT_ONLY)
    text += "  " + pal::program_dir() + " (the program directory C:\\CRV\\)\n";
  text += "  " + std::filesystem::current_path(ec).string() + " (the memory card)\n";
  text +=
      "Build a database with\n"
      "  crvdb build --from /usr/share/games/flightgear --region S,W,N,E --out DIR\n"
      "and start the program with --dir DIR --program-dir DIR.\n";
  pal::tell_after_exit(text);
}

}  // namespace

int open_data_file(std::FILE*& file, const char* name, char mode) {
  file = nullptr;
  if (mode != LOCATE_CURRENT_ONLY) {
    file = pal::dos_fopen(std::string("C:\\CRV\\") + name, "rb");
    if (file) return 1;
  }
  if (mode == LOCATE_PROGRAM_FIRST_HINT && machine().performance_hint) {
    char hint[64];
    std::snprintf(hint, sizeof hint, "For performance move %s to c:\\crv", name);
    // The prompt leaves the cursor on the last row, from where a message that follows
    // ("\nmap.db is missing") would go below the screen: it goes back to where it was.
    int row = 0, col = 0;
    pal::video_get_cursor(row, col);
    put_text(13, 0, hint, 'I');
    press_enter();
    for (int blank_row = 13; blank_row <= 15; ++blank_row) put_char(blank_row, 0, ' ', SCREEN_COLS, 'N');
    set_cursor(row, col);
  }
  file = pal::dos_fopen(name, "rb");
  if (file) return 1;
  if (mode == LOCATE_OPTIONAL) return 1;
  print_format("\n%s is missing", name);
  tell_missing_after_exit(name, mode);
  return 0;
}

// Checked wherever they are, but read from the current directory alone when a facility's
// runways, approaches and frequencies are shown (the facility page, the reference lines,
// the nearest airports): without them on the card those lists stay empty.
constexpr const char* FACILITY_DETAIL_FILES[] = {"rwy.db", "ils.db", "frq.db"};

std::vector<const char*> card_database_files() {
  std::vector<const char*> names;
  for (const DatabaseFile& entry : INTEGRITY_LIST)
    if (entry.mode == LOCATE_CURRENT_ONLY) names.push_back(entry.file_name);
  for (const char* details : FACILITY_DETAIL_FILES) names.push_back(details);
  for (const char* checksums : CHECKSUM_FILES) names.push_back(checksums);
  return names;
}

void check_data_files() {
  put_text(11, 7, "File Integrity Check", 'N');
  std::FILE* checksums = nullptr;
  if (!open_data_file(checksums, machine().checksum_file, LOCATE_CURRENT_ONLY))
    pal::dos_exit(DATA_FILE_FAILURE);

  for (const DatabaseFile& entry : INTEGRITY_LIST) {
    set_cursor(11, 28);
    print_format("%-8.8s", entry.list_name);
    std::FILE* file = nullptr;
    if (!open_data_file(file, entry.list_name, entry.mode)) pal::dos_exit(DATA_FILE_FAILURE);
    if (!file) continue;  // optional and absent: no record is consumed
    const FileChecksum checksum = checksum_of(file);
    std::fclose(file);

    char stored[9] = {};
    const std::size_t got = std::fread(stored, 1, 8, checksums);
    if (got != 8 || checksum_record(checksum) != stored) {
      clear_screen();
      print_format("\n%s is corrupt.", entry.list_name);
      const char* old_version =
          "\nYou may have an old version of the file.\nIf you are placing some of the CRV\n"
          "files in C:\\CRV, make sure that you\nhave replaced them with the latest ver.";
      if (entry.mode != LOCATE_CURRENT_ONLY) print_text(old_version);
      // Said again in the terminal, where the screen is gone once the program has ended.
      pal::tell_after_exit(std::string(machine().program) + ": the database file " + entry.list_name +
                           " is corrupt." + (entry.mode != LOCATE_CURRENT_ONLY ? old_version : "") + "\n");
      pal::dos_exit(DATA_FILE_FAILURE);
    }
  }
  std::fclose(checksums);
}
