#include "db/name_search.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/data_files.h"
#include "db/facility_types.h"
#include "db/name_files.h"
#include "db/sorted_search.h"
#include "db/waypoint_lookup.h"
#include "ui/screen.h"

namespace {

constexpr int PAGE_LINES = 6;
constexpr int LAST_PAGE_ROW = 13;

enum class Step { next_page, chosen, quit, failed };

class NameSearch {
 public:
  NameSearch(const char* text, bool city) : text_(text), city_(city) {
    length_ = std::strlen(text);
    if (length_ > NameRecord::TEXT_SIZE) length_ = NameRecord::TEXT_SIZE;
  }
  ~NameSearch() {
    if (primary_) std::fclose(primary_);
    if (secondary_) std::fclose(secondary_);
  }
  NameSearch(const NameSearch&) = delete;
  NameSearch& operator=(const NameSearch&) = delete;

  int run(Waypoint& waypoint) {
    primary_ = open_name_file(city_ ? CITY_FILE_NAME : NAME_FILE_NAME);
    if (!primary_) {
      clear_screen();
      put_text(10, 5, city_ ? "CITY FILE NOT INSTALLED" : "NAME FILE NOT INSTALLED", 'N');
      press_enter();
      return 0;
    }
    secondary_ = open_name_file(city_ ? NAME_FILE_NAME : CITY_FILE_NAME);
    const SortedSearch search{NameRecord::SIZE, 0, text_, length_, true};
    first_match_ = sorted_search(primary_, search, current_);
    if (first_match_ < 0) {
      put_text(6, 15, "NO MATCHES", 'N');
      press_enter();
      return 0;
    }
    // The page reads on from the first match.
    have_current_ = std::fseek(primary_, (first_match_ + 1) * static_cast<long>(NameRecord::SIZE),
                               SEEK_SET) == 0;
    for (;;) {
      if (!show_page(waypoint)) return 0;
      switch (ask(waypoint)) {
        case Step::next_page: break;
        case Step::chosen: return 1;
        case Step::quit:
        case Step::failed: return 0;
      }
    }
  }

 private:
  bool current_matches() const {
    return have_current_ && std::memcmp(current_, text_, length_) == 0;
  }

  // The next primary record. The end of the file ends the matches; a read error is
  // reported as the file's error.
  bool read_next_primary() {
    if (std::fread(current_, 1, NameRecord::SIZE, primary_) == NameRecord::SIZE) return true;
    have_current_ = false;
    return !std::ferror(primary_);
  }

  bool rewind_to_first_match() {
    have_current_ = read_record_at(primary_, first_match_, NameRecord::SIZE, current_);
    return have_current_;
  }

  static void show_read_error() {
    clear_screen();
    put_text(10, 5, "ERROR READING NAME FILE", 'N');
  }

  // Lists up to six matches from the current record on; false when a read failed.
  bool show_page(Waypoint& waypoint) {
    lines_ = 0;
    while (lines_ < PAGE_LINES && current_matches()) {
      NameRecord primary;
      decode_record(current_, primary);
      std::uint8_t bytes[Waypoint::SIZE];
      if (!read_record_at(db_files.wp, primary.wp_rec - 1L, Waypoint::SIZE, bytes)) return false;
      decode_record(bytes, waypoint);
      std::string other;
      if (secondary_ && waypoint.name_rec != 0 && waypoint.city_rec != 0) {
        NameRecord record;
        if (!read_name_record(secondary_, city_ ? waypoint.name_rec : waypoint.city_rec, record))
          return false;
        other = name_text(record);
      }
      const std::string own = name_text(primary);
      const std::string& name = city_ ? other : own;
      const std::string& city = city_ ? own : other;
      char line[64];
      std::snprintf(line, sizeof line, "%2d %-7.7s %-5.5s %23.23s", lines_ + 1,
                    facility_type_name(waypoint.type), padded_ident(waypoint).c_str(),
                    name.c_str());
      put_text(2 * lines_ + 2, 0, line, 'N');
      std::snprintf(line, sizeof line, "   CITY: %30.30s", city.c_str());
      put_text(2 * lines_ + 3, 0, line, 'N');
      choices_[lines_++] = primary.wp_rec;
      if (!read_next_primary()) {
        show_read_error();
        return false;
      }
    }
    for (int row = 2 * lines_ + 2; row <= LAST_PAGE_ROW; ++row)
      put_char(row, 0, ' ', SCREEN_COLS, 'N');
    return true;
  }

  static std::string padded_ident(const Waypoint& waypoint) {
    return std::string(waypoint.ident, 5);
  }

  Step ask(Waypoint& waypoint) {
    const bool exhausted = !current_matches();
    put_char(15, 0, ' ', SCREEN_COLS, 'N');
    const std::string prompt =
        std::string("Select # or (Q)uit or (V)iew ") + (exhausted ? "again:" : "more:");
    put_text(15, 0, prompt.c_str(), 'N');
    set_cursor(15, static_cast<int>(prompt.size()));
    for (;;) {
      int key = read_key();
      if (key == 0) {  // an extended key: its scan code is not a choice
        read_key();
        continue;
      }
      if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
      if (key == 'Q') return Step::quit;
      if (key == 'V') {
        if (exhausted && !rewind_to_first_match()) {
          show_read_error();
          return Step::failed;
        }
        return Step::next_page;
      }
      if (key >= '1' && key < '1' + lines_) {
        const std::uint16_t number = choices_[key - '1'];
        std::uint8_t bytes[Waypoint::SIZE];
        if (!read_record_at(db_files.wp, number - 1L, Waypoint::SIZE, bytes)) return Step::failed;
        decode_record(bytes, waypoint);
        last_found_index = static_cast<std::uint16_t>(number - 1);
        return Step::chosen;
      }
    }
  }

  const char* text_;
  std::size_t length_;
  bool city_;
  std::FILE* primary_ = nullptr;
  std::FILE* secondary_ = nullptr;
  long first_match_ = -1;
  std::uint8_t current_[NameRecord::SIZE] = {};
  bool have_current_ = false;
  int lines_ = 0;
  std::uint16_t choices_[PAGE_LINES] = {};
};

}  // namespace

int search_name_or_city(Waypoint& waypoint, const char* text, char which) {
  NameSearch search(text, which == 'C');
  return search.run(waypoint);
}
