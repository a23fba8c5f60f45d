#include "platform/install_paths.h"

#include <strings.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files.h"

namespace pal {
namespace fs = std::filesystem;

std::string installed_data_dir(const std::string& relative_to_program) {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return relative_to_program;
  return (program.parent_path() / relative_to_program).lexically_normal().string();
}

std::string default_card_folder() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  // The XDG rule: a relative or empty XDG_DATA_HOME is ignored.
  if (data_home && data_home[0] == '/') return (fs::path(data_home) / "corvane/card").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".local/share/corvane/card").string();
  return {};
}

bool folder_holds(const std::string& dir, const std::string& name) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (::strcasecmp(entry.path().filename().c_str(), name.c_str()) == 0 && entry.is_regular_file(ec)) return true;
  return false;
}

bool prepare_card_folder(const std::string& card, std::span<const char* const> card_files, std::string& error) {
  std::error_code ec;
  fs::create_directories(card, ec);
  if (ec || !fs::is_directory(card)) {
    error = "cannot make the memory card folder " + card + ": " + (ec ? ec.message() : "not a folder");
    return false;
  }
  for (const char* name : card_files)
    if (folder_holds(card, name)) return true;  // not a first run: the card is the pilot's
  if (fs::equivalent(card, program_dir(), ec)) return true;
  for (const char* name : card_files) {
    const std::string from = host_path(std::string("C:\\CRV\\") + name);
    if (!fs::is_regular_file(from, ec)) continue;
    // Copied under a temporary name and renamed, so that a card never holds half a file.
    const fs::path to = fs::path(card) / fs::path(from).filename();
    const fs::path partial = to.string() + ".partial";
    if (!fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec) || (fs::rename(partial, to, ec), ec)) {
      std::error_code ignored;
      fs::remove(partial, ignored);
      error = "cannot copy " + from + " to the memory card " + card + ": " + ec.message();
      return false;
    }
  }
  return true;
}

bool choose_memory_card(const std::string& dir_option, const std::string& installed_data,
                        std::span<const char* const> card_files, std::string& card, std::string& error) {
  card = dir_option;
  std::error_code ec;
  if (!card.empty() || !fs::is_directory(installed_data, ec)) return true;
  card = default_card_folder();
  if (card.empty()) {
    error = "no folder for the memory card: set HOME or XDG_DATA_HOME, or give --dir DIR";
    return false;
  }
  return prepare_card_folder(card, card_files, error);
}

}  // namespace pal
