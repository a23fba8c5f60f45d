#include "link/fields.h"

#include <cstdlib>
#include <cstring>

#include "platform/clock.h"

#include "ui/screen.h"

int all_digits(const char* text, int length) {
  for (int i = 0; i < length; ++i)
    if (!((text[i] >= '0' && text[i] <= '9') || text[i] == ' ')) return 0;
  return 1;
}

void cut_at_point(char* out, int out_size, const char* field) {
  int j = 0;
  while (j < out_size - 1 && field[j] && field[j] != '.') {
    out[j] = field[j];
    ++j;
  }
  out[j] = '\0';
}

void digits_without_point(char* out, int out_size, const char* field, int max_scan) {
  int j = 0;
  for (int i = 0; i < max_scan && field[i] && j < out_size - 1; ++i)
    if (field[i] != '.') out[j++] = field[i];
  out[j] = '\0';
}

void right_align_zero(char* out, int width, const char* raw) {
  char text[32];
  std::strncpy(text, raw, sizeof text - 1);
  text[sizeof text - 1] = '\0';
  const int length = trim("lr", text);
  const char* kept = length > width ? text + (length - width) : text;
  const int kept_length = length > width ? width : length;
  std::memset(out, '0', static_cast<std::size_t>(width - kept_length));
  std::memcpy(out + (width - kept_length), kept, static_cast<std::size_t>(kept_length));
  out[width] = '\0';
}

int leading_number(const char* text) {
  int value = 0;
  for (int i = 0; text[i] >= '0' && text[i] <= '9' && i < 9; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

bool only_digits(const char* text) {
  if (!*text) return false;
  for (; *text; ++text)
    if (*text < '0' || *text > '9') return false;
  return true;
}

int two_digits(const char* text, int from) {
  const char part[3] = {text[from], text[from + 1], '\0'};
  return std::atoi(part);
}

bool ddmmyy_digits(const char* ddmmyy, int& year, int& month, int& day) {
  if (!(only_digits(ddmmyy) && ddmmyy[5] && !ddmmyy[6])) return false;
  day = two_digits(ddmmyy, 0);
  month = two_digits(ddmmyy, 2);
  year = pal::year_of_two_digits(two_digits(ddmmyy, 4));
  return true;
}

bool ddmmyy_date(const char* ddmmyy, int& year, int& month, int& day) {
  int y = 0, m = 0, d = 0;
  if (!ddmmyy_digits(ddmmyy, y, m, d) || m < 1 || m > 12 || d < 1 || d > pal::days_in_month(y, m)) return false;
  year = y;
  month = m;
  day = d;
  return true;
}
