// The logbook menu, the opening of LOGBOOK.MAP and New Entry.
#include "tools/logbook.h"

#include <cstring>

#include "app/menu_choice.h"
#include "app/settings.h"
#include "platform/files.h"
#include "tools/log_record_file.h"
#include "tools/reports.h"
#include "tools/tool_screens.h"
#include "ui/form.h"
#include "ui/screen.h"

std::FILE* open_logbook() {
  std::FILE* file = pal::dos_fopen_update(LOGBOOK_FILE);
  if (!file) fatal_error("Can't access LOGBOOK.MAP");
  return file;
}

namespace {

// Reads `width` bytes at `offset` of the open settings file into `text` (width + 1 bytes).
// Bytes the file does not have read as blanks.
void read_setting(std::FILE* settings_file, long offset, int width, char* text) {
  std::memset(text, ' ', static_cast<std::size_t>(width));
  if (std::fseek(settings_file, offset, SEEK_SET) == 0)
    std::fread(text, 1, static_cast<std::size_t>(width), settings_file);
  text[width] = '\0';
}

// The automatic time wins over the stored one when the flight recorded it.
void take_auto_time(char* auto_time, char* time) {
  trim("lr", auto_time);
  if (auto_time[0]) std::snprintf(time, 5, "%.4s", auto_time);
}

}  // namespace

// A record that could not be written is told, so that the pilot does not take the entry
// for saved (a full or write-protected card).
void report_log_write_failure() {
  clear_screen();
  put_text(4, 8, "Can't write LOGBOOK.MAP", 'N');
  press_enter();
}

void prefill_new_entry(std::FILE* file, long count) {
  LogRecord& r = log_record;
  std::memset(&r, 0, sizeof r);
  // The last record is the template: flags, type and registration carry over.
  if (count > 0) {
    read_log_record(file, count - 1, r);
    for (char* text : {r.remarks_1, r.remarks_2, r.landings, r.night_landings, r.takeoffs,
                       r.night_takeoffs, r.approaches, r.night_approaches, r.night_time,
                       r.imc_time, r.hood_time})
      text[0] = '\0';
  }
  namespace at = settings_offset;
  std::FILE* settings_file = open_settings_file();
  read_setting(settings_file, at::ENGINE_START, 4, r.engine_start);
  read_setting(settings_file, at::TAKEOFF, 4, r.takeoff);
  read_setting(settings_file, at::LANDING, 4, r.landing);
  read_setting(settings_file, at::ENGINE_OFF, 4, r.engine_off);
  read_setting(settings_file, at::AUTO_DEPARTURE, 5, r.from_ident);
  read_setting(settings_file, at::AUTO_ARRIVAL, 5, r.to_ident);
  read_setting(settings_file, at::AUTO_LOG_DATE, 8, r.date);
  std::fclose(settings_file);

  take_auto_time(settings.auto_takeoff_time, r.takeoff);
  take_auto_time(settings.auto_landing_time, r.landing);
  format_block_hours(r.engine_start, r.engine_off, r.flight_time);
  format_block_hours(r.takeoff, r.landing, r.air_time);
}

void new_entry(std::FILE* file, long& count, const std::string& track_file_name) {
  prefill_new_entry(file, count);
  put_track_remark(log_record, track_file_name);
  if (log_entry_form() == FORM_ESC) return;
  const long records = append_log_record(file, log_record);
  if (records < 0) {
    report_log_write_failure();
    return;
  }
  count = records;
}

void logbook(LogbookEntry entry, const std::string& track_file_name) {
  std::FILE* file = open_logbook();
  long count = log_record_count(file);
  if (entry == LogbookEntry::quick) {
    new_entry(file, count, track_file_name);
    std::fclose(file);
    return;
  }
  for (;;) {
    static constexpr MenuItem ITEMS[] = {{3, "New Entry"}, {4, "Modify Entry"}, {5, "Reports"}};
    draw_menu("Logbook", 14, ITEMS);
    switch (menu_choice("NMR", MenuClock::hidden)) {
      case 'N': new_entry(file, count); break;
      case 'M': modify_entry(file, count); break;
      case 'R': logbook_reports(file, count); break;
      case 27: std::fclose(file); return;
    }
  }
}
