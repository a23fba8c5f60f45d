#include "frontend/sdl/window_settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace window {

std::string window_settings_path() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path folder;
  if (config && config[0] == '/') {
    folder = config;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    folder = std::filesystem::path(home) / ".config";
  } else {
    return {};
  }
  return (folder / "corvane" / "window.conf").string();
}

WindowSettings read_window_settings(const std::string& path) {
  WindowSettings settings;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    if (line.rfind("palette=", 0) == 0) settings.palette = line.substr(8);
  }
  return settings;
}

bool write_window_settings(const std::string& path, const WindowSettings& settings) {
  if (path.empty()) return false;
  std::error_code failed;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), failed);
  std::ofstream file(path, std::ios::trunc);
  file << "palette=" << settings.palette << '\n';
  return static_cast<bool>(file.flush());
}

}  // namespace window
