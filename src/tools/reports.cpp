#include "tools/reports.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/menu_choice.h"
#include "tools/log_record_file.h"
#include "tools/logbook.h"
#include "tools/reports_totals.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

constexpr const char DIGITS[] = "0\x1D" "9";
constexpr const char LETTERS[] = " \x1DZ A\x1DZ";

void show_progress(long records) {
  char text[16];
  std::snprintf(text, sizeof text, "%5ld", records);
  put_text(0, 34, text, 'N');
}

// The date of record `index`, or an empty text.
void record_date(std::FILE* file, long index, char* date) {
  date[0] = '\0';
  if (index < 0) return;
  read_log_record(file, index, log_record);
  std::snprintf(date, 9, "%s", log_record.date);
}

void draw_report_menu() {
  clear_screen();
  show_title("Logbook Reports");
  static constexpr const char* ITEMS[] = {"Flight Category", "Landings/Takeoffs",
                                          "Aircraft Category", "Type of Aircraft",
                                          "Remarks Keyword"};
  for (int i = 0; i < 5; ++i) put_text(3 + i, 10, ITEMS[i], 'N');
}

// The filter and date form of report `kind`; false when the pilot left it or gave an
// empty type or keyword.
bool report_form(int kind, char* from, char* to, char* type, char* keyword) {
  clear_screen();
  if (kind == 'R')
    add_field(0, 7, "Keyword [", keyword, 16, LETTERS, nullptr, nullptr, clear_on_first_key, nullptr);
  if (kind == 'T')
    add_field(0, 12, "Type [", type, 8, LETTERS, nullptr, nullptr, clear_on_first_key, nullptr);
  add_field(2, 2, "From [", from, 8, DIGITS, "@@@@-@@-@@", nullptr, date_keys, valid_date);
  add_field(2, 21, "To [", to, 8, DIGITS, "@@@@-@@-@@", nullptr, date_keys, valid_date);
  if (run_form("Cr Esc F1") == FORM_ESC) return false;
  if (kind == 'T' && trim("lr", type) == 0) return false;
  if (kind == 'R' && trim("lr", keyword) == 0) return false;
  return true;
}

void show_report(int kind, const LogTotals totals[TOTALS_COLUMNS]) {
  put_text(4, 11, REPORT_HEADING, 'N');
  ReportLines lines = ReportLines::flight_category;
  if (kind == 'A') lines = ReportLines::aircraft_category;
  if (kind == 'L') lines = ReportLines::landings_takeoffs;
  const int col = lines == ReportLines::landings_takeoffs ? 3 : 5;
  for (int i = 0; i < report_line_count(lines); ++i) {
    set_cursor(5 + i, col);
    print_text(report_line(lines, i, totals).c_str());
  }
}

}  // namespace

void logbook_reports(std::FILE* file, long count) {
  // The dates of the first and the last record; the pilot's changes last while the
  // Reports screen stays open.
  char from[9], to[9];
  record_date(file, count > 0 ? 0 : -1, from);
  record_date(file, count - 1, to);
  for (;;) {
    char type[9] = "";
    char keyword[17] = "";
    draw_report_menu();
    const int kind = menu_choice("AFLTR", MenuClock::hidden);
    if (kind == 27) return;
    if (!report_form(kind, from, to, type, keyword)) continue;
    LogTotals totals[TOTALS_COLUMNS];
    accumulate_totals(file, totals, from, to, type, keyword, show_progress);
    show_report(kind, totals);
    press_enter();
  }
}
