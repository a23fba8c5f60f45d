#include "app/own_settings.h"

#include <cstdio>
#include <vector>

#include "platform/files.h"

namespace {

std::vector<std::string> stored_lines() {
  std::vector<std::string> lines;
  std::FILE* file = pal::dos_fopen(OWN_SETTINGS_FILE, "rb");
  if (!file) return lines;
  std::string line;
  int c = 0;
  while ((c = std::fgetc(file)) != EOF) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += static_cast<char>(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  std::fclose(file);
  return lines;
}

bool names(const std::string& line, const char* name) {
  const std::string prefix = std::string(name) + "=";
  return line.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::string own_setting(const char* name, const std::string& fallback) {
  for (const std::string& line : stored_lines())
    if (names(line, name)) return line.substr(std::string(name).size() + 1);
  return fallback;
}

bool set_own_setting(const char* name, const std::string& value) {
  std::string text;
  bool written = false;
  for (const std::string& line : stored_lines()) {
    if (names(line, name)) {
      if (written) continue;
      text += std::string(name) + "=" + value + "\n";
      written = true;
    } else {
      text += line + "\n";
    }
  }
  if (!written) text += std::string(name) + "=" + value + "\n";
  return pal::dos_replace_file(OWN_SETTINGS_FILE, text.data(), text.size());
}
