// The window's own settings, kept between runs apart from the palmtop's CRV.MAP (they are
// the desk's, not the card's): $XDG_CONFIG_HOME/corvane/window.conf, else
// ~/.config/corvane/window.conf, lines of "name=value". Today one: "palette=" a palette's
// name.
#pragma once
#include <string>

namespace window {

struct WindowSettings {
  std::string palette;  // empty: not chosen yet
};

// The file's path; empty when neither XDG_CONFIG_HOME (absolute) nor HOME is set.
std::string window_settings_path();
// What the file holds; a missing or unreadable file, or a line not known, leaves defaults.
WindowSettings read_window_settings(const std::string& path);
// Writes the file whole (making its folder); false when it cannot be written.
bool write_window_settings(const std::string& path, const WindowSettings& settings);

}  // namespace window
