#include "tools/e6b_display.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/screen.h"

namespace e6b {

double number(const char* text) { return std::strtod(text, nullptr); }

void show_titled(const char* prefix, const char* name) {
  char title[SCREEN_COLS + 1];
  std::snprintf(title, sizeof title, "%s%s", prefix ? prefix : "", name);
  show_title(title);
}

void show_invalid(int row, int col, const char* message) {
  clear_screen();
  put_text(row, col, message, 'N');
  press_enter();
}

void value_text(char* out, std::size_t size, const char* conversion, std::optional<double> value,
                int width) {
  if (size == 0) return;
  if (value) {
    std::snprintf(out, size, conversion, *value);
    return;
  }
  const std::size_t count = std::min(static_cast<std::size_t>(width), size - 1);
  std::memset(out, '=', count);
  out[count] = '\0';
}

}  // namespace e6b
