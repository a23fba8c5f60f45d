#include "link/fields.h"

#include <cstring>

#include "ui/screen.h"

void get_field(char* out, int n, const char* sentence, int max) {
  const char* p = sentence;
  for (int commas = 0; commas < n; ++commas) {
    p = std::strchr(p, ',');
    if (!p) {
      out[0] = '\0';
      return;
    }
    ++p;
  }
  int j = 0;
  while (j < max && p[j] && p[j] != ',' && p[j] != '\r') {
    out[j] = p[j];
    ++j;
  }
  out[j] = '\0';
}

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

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool checksum_good(const char* tag, const char* text) {
  const char* star = std::strchr(text, '*');
  if (!star) return true;
  unsigned sum = 0;
  // The tag's characters after "$", up to the last one, which begins `text`.
  const std::size_t tag_length = std::strlen(tag);
  for (std::size_t i = 1; i + 1 < tag_length; ++i) sum ^= static_cast<unsigned char>(tag[i]);
  for (const char* p = text; p < star; ++p) sum ^= static_cast<unsigned char>(*p);
  const int high = hex_value(star[1]);
  const int low = high < 0 ? -1 : hex_value(star[2]);
  return low >= 0 && static_cast<unsigned>(high * 16 + low) == sum;
}
