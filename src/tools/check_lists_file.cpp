#include "tools/check_lists_file.h"

#include <cstring>

bool read_check_line(std::FILE* file, char (&line)[CHECK_LINE_ROOM]) {
  int length = 0;
  bool any = false;
  bool cut = false;  // a CR was met, or the buffer is full: the rest is not kept
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    any = true;
    if (c == '\n') break;
    if (c == '\r') cut = true;
    if (!cut && length < CHECK_LINE_ROOM - 1) line[length++] = static_cast<char>(c);
  }
  line[length] = '\0';
  return any;
}

namespace {

bool is_header_of(const char* line, char letter) {
  return line[0] == '#' && line[1] == letter && line[2] == '=';
}

}  // namespace

bool find_check_list(std::FILE* file, char letter) {
  std::rewind(file);
  char line[CHECK_LINE_ROOM];
  while (read_check_line(file, line))
    if (is_header_of(line, letter)) return true;
  return false;
}

void check_list_slot(std::FILE* file, char letter, char (&slot)[CHECK_SLOT_ROOM]) {
  std::snprintf(slot, sizeof slot, "%c: ", letter);
  std::rewind(file);
  char line[CHECK_LINE_ROOM];
  while (read_check_line(file, line)) {
    if (is_header_of(line, letter)) {
      std::snprintf(slot, sizeof slot, "%c: %s", letter, line + 3);
      return;
    }
  }
}

int collect_check_items(std::FILE* file, long (&positions)[CHECK_ITEMS_ROOM]) {
  int n = 0;
  char line[CHECK_LINE_ROOM];
  for (;;) {
    const long position = std::ftell(file);
    if (!read_check_line(file, line) || line[0] == '#') return n;
    positions[n++] = position;
    if (n == CHECK_ITEMS_ROOM) return -1;
  }
}
