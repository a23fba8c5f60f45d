// Modify Entry: the records ten to a page, and the editing of one record and its
// neighbours with PgUp and PgDn.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/keyboard.h"
#include "tools/log_record_file.h"
#include "tools/logbook.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

constexpr long PAGE_LINES = 10;

// From record 10000 on the number takes a fifth digit and the line a 41st character,
// which would fall off the row and take the flight time's last digit with it ("1."
// for 1.2). One blank of the last gap of two or more is dropped for each character
// too many, so that every value stays whole. False when that is not enough.
bool squeeze_gaps(char* text) {
  std::size_t length = std::strlen(text);
  while (length > static_cast<std::size_t>(SCREEN_COLS)) {
    char* gap = nullptr;
    for (char* c = text; c[0] != '\0' && c[1] != '\0'; ++c)
      if (c[0] == ' ' && c[1] == ' ') gap = c;
    if (!gap) return false;
    std::memmove(gap, gap + 1, std::strlen(gap + 1) + 1);
    --length;
  }
  return true;
}

// One list line: "%1d-%-4d %4.4s-%2.2s-%2.2s %-5.5s %-5.5s %-5.5s%s". Where the gaps
// are not enough (every value as wide as its column), the year gives up its century,
// and then the type its last characters, one for each digit more: so the flight time
// stays whole for every record number a file can hold.
void put_list_line(int row, long line, long number, const LogRecord& r) {
  // The date's parts are taken from a copy that is zero after the text, so that a short
  // date shows blanks rather than the bytes behind its terminator.
  char date[9] = {};
  std::memcpy(date, r.date, std::strlen(r.date));
  int year_width = 4, type_width = 5;
  char text[96];
  for (;;) {
    std::snprintf(text, sizeof text, "%1ld-%-4ld %-*.*s-%2.2s-%2.2s %-*.*s %-5.5s %-5.5s%.5s", line, number,
                  year_width, year_width, date + 4 - year_width, date + 4, date + 6, type_width, type_width,
                  r.aircraft_type, r.from_ident, r.to_ident, r.flight_time);
    if (squeeze_gaps(text) || type_width == 0) break;
    if (year_width == 4) {
      year_width = 2;
    } else {
      --type_width;
    }
  }
  text[std::min(std::strlen(text), static_cast<std::size_t>(SCREEN_COLS))] = '\0';
  put_text(row, 0, text, 'N');
}

// Draws the page from record `first`; returns the number of lines shown. The lines are
// written row by row: printed, a full 40-character line would wrap on the 40-column
// screens and push the list off the screen.
long draw_page(std::FILE* file, long first, long count) {
  clear_screen();
  put_text(0, 0, "REF    DATE       TYPE  FROM  TO    FLGT", 'N');
  long shown = 0;
  for (; shown < PAGE_LINES && first + shown < count; ++shown) {
    LogRecord record;
    read_log_record(file, first + shown, record);
    put_list_line(static_cast<int>(shown + 1), shown, first + shown + 1, record);
  }
  if (first + shown >= count) put_text(static_cast<int>(shown + 1), 0, "*** END OF LOG ***", 'N');
  put_text(15, 0, "Select entry to modify (0-9): ", 'N');
  set_cursor(15, 30);
  return shown;
}

// Edits record `index` and, with PgDn and PgUp, its neighbours. Returns the record
// edited last.
long edit_records(std::FILE* file, long index, long count) {
  for (;;) {
    read_log_record(file, index, log_record);
    const int result = log_entry_form();
    if (result != FORM_ESC && !write_log_record(file, index, log_record)) {
      report_log_write_failure();
      return index;
    }
    if (result == FORM_PGDN && index + 1 < count) {
      ++index;
    } else if (result == FORM_PGUP && index > 0) {
      --index;
    } else {
      return index;
    }
  }
}

}  // namespace

long first_of_last_page(long count) {
  return count > PAGE_LINES ? PAGE_LINES * ((count + PAGE_LINES - 1) / PAGE_LINES) - PAGE_LINES : 0;
}

void modify_entry(std::FILE* file, long count) {
  long first = first_of_last_page(count);
  for (;;) {
    const long shown = draw_page(file, first, count);
    const int key = read_key();
    if (key == 27) return;
    if (key >= '0' && key <= '9' && key - '0' < shown) {
      const long edited = edit_records(file, first + (key - '0'), count);
      first = PAGE_LINES * (edited / PAGE_LINES);
    } else if (key == 0) {
      switch (read_key()) {
        case pal::scan::UP:
          if (first > 0) first -= PAGE_LINES;
          break;
        case pal::scan::DOWN:
          if (first + PAGE_LINES < count) first += PAGE_LINES;
          break;
        case pal::scan::LEFT: first = 0; break;
        case pal::scan::RIGHT:
          if (count > PAGE_LINES) first = first_of_last_page(count);
          break;
        default: break;
      }
    }
  }
}
