#include "ui/screen.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/palmtop_bios.h"
#include "platform/profile.h"
#include "platform/program_exit.h"
#include "platform/video.h"

std::uint16_t saved_video_mode = 3;

namespace {
void (*fatal_cleanup)() = nullptr;
}

void set_video_mode(std::uint16_t mode) { pal::video_set_mode(mode); }

void get_video_state(std::uint16_t& mode, std::uint16_t& columns, std::uint16_t& page) {
  pal::video_get_state(mode, columns, page);
}

void clear_screen() { pal::video_set_mode(pal::video_mode()); }

void set_cursor(int row, int col) { pal::video_set_cursor(row, col); }

void show_cursor(int on) {
  if (on)
    pal::video_set_cursor_shape(0, 7);
  else
    pal::video_set_cursor_shape(0x20, 0);
}

std::uint8_t attribute_of(char attr_code) {
  switch (attr_code) {
    case 'I': return 0x70;
    case 'B': return 0x0F;
    case 'U': return 0x01;
    default: return 0x07;  // 'N', and any code the system never uses
  }
}

void put_char(int row, int col, int ch, int count, char attr_code) {
  if (count == 0) return;
  pal::video_set_cursor(row, col);
  pal::video_write_char_attr(static_cast<std::uint8_t>(ch), attribute_of(attr_code), count);
}

void put_text(int row, int col, const char* text, char attr_code) {
  for (int i = 0; text[i]; ++i) put_char(row, col + i, static_cast<unsigned char>(text[i]), 1, attr_code);
}

void show_centred(int row, const char* text) {
  put_text(row, (SCREEN_COLS - static_cast<int>(std::strlen(text))) / 2, text, 'N');
}

void draw_box(int top, int left, int bottom, int right, int style, int fill) {
  struct BoxChars {
    int top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
  };
  static constexpr BoxChars STYLES[] = {
      {' ', ' ', ' ', ' ', ' ', ' '},
      {218, 191, 192, 217, 196, 179},
      {201, 187, 200, 188, 205, 186},
  };
  const BoxChars box = (style >= 0 && style <= 2) ? STYLES[style] : BoxChars{0, 0, 0, 0, 0, 0};
  for (int row = top; row <= bottom; ++row) {
    if (fill) put_char(row, left, ' ', right - left + 1, 'N');
    put_char(row, left, box.vertical, 1, 'N');
    put_char(row, right, box.vertical, 1, 'N');
  }
  put_char(top, left + 1, box.horizontal, right - left - 1, 'N');
  put_char(bottom, left + 1, box.horizontal, right - left - 1, 'N');
  put_char(top, left, box.top_left, 1, 'N');
  put_char(top, right, box.top_right, 1, 'N');
  put_char(bottom, left, box.bottom_left, 1, 'N');
  put_char(bottom, right, box.bottom_right, 1, 'N');
}

void show_title(const char* text) {
  show_centred(0, text);
  put_char(1, 0, 196, SCREEN_COLS, 'N');
}

void press_enter() {
  put_text(15, 29, "Press ENTER", 'I');
  if (machine().press_enter_underline) put_char(14, 29, '_', 11, 'N');
  set_cursor(15, 39);
  // Past a hooked keyboard handler: the fatal-error box may be raised in map mode.
  if (pal::con_getch_unhooked() == 0) pal::con_getch_unhooked();
}

void print_text(const char* text) {
  for (; *text; ++text) {
    // The console turns a line feed into carriage return and line feed.
    if (*text == '\n') pal::video_teletype('\r');
    pal::video_teletype(static_cast<std::uint8_t>(*text));
  }
}

void print_format(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  print_text(buffer);
}

int read_key() { return pal::con_getch(); }
int key_waiting() { return pal::con_kbhit() ? 1 : 0; }

void set_fatal_cleanup(void (*cleanup)()) { fatal_cleanup = cleanup; }

void fatal_error(const char* message) {
  set_video_mode(saved_video_mode);
  put_text(2, 13, "*** ERROR ***", 'N');
  const int length = static_cast<int>(std::strlen(message));
  put_text(4, length < SCREEN_COLS ? (SCREEN_COLS - length) / 2 : 0, message, 'N');
  press_enter();
  if (fatal_cleanup) {
    void (*cleanup)() = fatal_cleanup;
    fatal_cleanup = nullptr;
    cleanup();
  }
  show_cursor(1);
  pal::palmtop_bios(0x46, 0x460C);
  pal::palmtop_bios(0x4E, 1);
  pal::dos_exit(1);
}

int trim(const char* mode, char* text) {
  const bool left = std::strpbrk(mode, "Ll") != nullptr;
  const bool right = std::strpbrk(mode, "Rr") != nullptr;
  if (left) {
    const std::size_t blanks = std::strspn(text, " ");
    if (blanks) std::memmove(text, text + blanks, std::strlen(text + blanks) + 1);
  }
  int length = static_cast<int>(std::strlen(text));
  if (length == 0) return 0;
  if (right) {
    while (length > 0 && text[length - 1] == ' ') --length;
    text[length] = '\0';
  }
  return length;
}

void fill_date_time(char* picture) {
  static constexpr const char* WEEKDAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const pal::DosDateTime now = pal::dos_get_datetime();
  // The standard 24-character text of the time, "Sun Mar 05 12:00:00 1995".
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%.3s %.3s%3d %02d:%02d:%02d %d", WEEKDAYS[now.weekday],
                MONTHS[now.month - 1], now.day, now.hour, now.minute, now.second, now.year);
  char month_number[8];
  std::snprintf(month_number, sizeof month_number, "%02d", now.month % 100);
  char day_number[3] = {stamp[8] == ' ' ? '0' : stamp[8], stamp[9], '\0'};
  struct Token {
    const char* token;
    std::string value;
  };
  const Token tokens[] = {
      {"cc", std::string(stamp + 20, 2)}, {"yy", std::string(stamp + 22, 2)},
      {"mon", std::string(stamp + 4, 3)}, {"mm", month_number},
      {"dd", day_number},                 {"day", std::string(stamp, 3)},
      {"hh", std::string(stamp + 11, 2)}, {"mi", std::string(stamp + 14, 2)},
      {"ss", std::string(stamp + 17, 2)},
  };
  for (const Token& t : tokens)
    if (char* at = std::strstr(picture, t.token)) std::memcpy(at, t.value.data(), t.value.size());
}
