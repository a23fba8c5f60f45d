// The standard form callbacks: key filters and validations shared by many screens.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/form.h"
#include "ui/screen.h"

namespace {

// A key that would be typed into the field. Enter, Esc, Tab, line feed and Backspace keep
// their editing roles: moving on with Tab must not empty the field it leaves.
bool is_typed_character(int key, int extended) { return !extended && key >= ' ' && key != 0x7F; }

void empty_edit_text(char* edit_text) {
  std::memset(edit_text, ' ', std::strlen(edit_text));
  redisplay_field();
}

// The number in `count` characters of `text` from `start` (0 when they are past its end).
int number_at(const char* text, std::size_t start, std::size_t count) {
  char digits[8] = {};
  const std::size_t length = std::strlen(text);
  if (start < length) std::memcpy(digits, text + start, length - start < count ? length - start : count);
  return std::atoi(digits);
}

}  // namespace

int clear_on_first_key(int key, char* edit_text, int pos, int, int extended) {
  if (pos == 0 && is_typed_character(key, extended)) empty_edit_text(edit_text);
  return key;
}

int upper_first_key(int key, char* edit_text, int pos, int, int extended) {
  if (pos != 0 || !is_typed_character(key, extended)) return key;
  empty_edit_text(edit_text);
  return (key >= 'a' && key <= 'z') ? key - ('a' - 'A') : key;
}

// Latitude (7 characters, ddmm.mm) and longitude (8 characters, dddmm.mm): the character
// after the minutes is the separator, "." for decimal minutes or ":" before seconds; "+"
// types ":" without the shift key.
int coordinate_keys(int key, char* edit_text, int pos, int field_index, int extended) {
  if (pos == 0) return clear_on_first_key(key, edit_text, pos, field_index, extended);
  const std::size_t width = std::strlen(edit_text);
  const bool separator = (width == 7 && pos == 4) || (width == 8 && pos == 5);
  if (!separator || !is_typed_character(key, extended)) return key;
  if (key == '+') return ':';
  return (key == '.' || key == ':') ? key : 0;
}

int time_keys(int key, char* edit_text, int pos, int, int extended) {
  if (extended) return key;
  if (key == '.') {
    // "9." means 09: the hour digit moves right behind a leading 0.
    if (pos == 1 && std::strlen(edit_text) >= 2) {
      edit_text[1] = edit_text[0];
      edit_text[0] = '0';
      edit_text[2] = '\0';
      redisplay_field();
      move_field_cursor(2);
    }
    return 0;
  }
  if (key == ' ') {
    char now[] = "hhmi";
    fill_date_time(now);
    std::strcpy(edit_text, now);
    redisplay_field();
    return 0;
  }
  return key;
}

int valid_course(char* text, int) {
  const long degrees = std::strtol(text, nullptr, 10);
  return (degrees >= 0 && degrees <= 359) ? 1 : 0;
}

int trimmed_valid(char* text, int) {
  trim("lr", text);
  return 1;
}

int valid_time(char* text, int) {
  if (std::strlen(text) > 4) text[4] = '\0';
  if (trim("lr", text) == 0) return 1;
  const int hours = number_at(text, 0, 2);
  const int minutes = number_at(text, 2, 2);
  if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) return 0;
  std::snprintf(text, 5, "%2d%2d", hours, minutes);
  for (char* c = text; *c; ++c)
    if (*c == ' ') *c = '0';
  redisplay_field();
  return 1;
}
