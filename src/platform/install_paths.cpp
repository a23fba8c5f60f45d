#include "platform/install_paths.h"

#include <strings.h>

#include <cstdint>
#include <cstdio>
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

namespace {

// The file of `dir` named `name` without regard to case; empty when there is none.
fs::path found_in(const std::string& dir, const std::string& name) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (::strcasecmp(entry.path().filename().c_str(), name.c_str()) == 0 && entry.is_regular_file(ec))
      return entry.path();
  return {};
}

// What the card files of `dir` are: each one's name, size and a hash of its bytes.
std::string identity_of(const std::string& dir, std::span<const char* const> card_files) {
  std::string identity;
  for (const char* name : card_files) {
    identity += std::string(name) + ":";
    const fs::path path = found_in(dir, name);
    std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!file) {
      identity += "-\n";
      continue;
    }
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    long size = 0;
    unsigned char block[16384];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0; size += static_cast<long>(got))
      for (std::size_t i = 0; i < got; ++i) hash = (hash ^ block[i]) * 1099511628211ull;
    std::fclose(file);
    identity += std::to_string(size) + ":" + std::to_string(hash) + "\n";
  }
  return identity;
}

std::string read_text(const fs::path& path) {
  std::string text;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    char block[4096];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, got);
    std::fclose(file);
  }
  return text;
}

// Copies the card files the program directory holds onto the card, each under a
// temporary name first, so that a card never holds half a file.
bool copy_card_files(const std::string& card, std::span<const char* const> card_files, std::string& error) {
  std::error_code ec;
  for (const char* name : card_files) {
    const fs::path from = found_in(program_dir(), name);
    if (from.empty()) continue;
    const fs::path to = fs::path(card) / from.filename();
    const fs::path partial = to.string() + ".partial";
    if (!fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec) || (fs::rename(partial, to, ec), ec)) {
      std::error_code ignored;
      fs::remove(partial, ignored);
      error = "cannot copy " + from.string() + " to the memory card " + card + ": " + ec.message();
      return false;
    }
    // An earlier copy spelt otherwise would be found in its place.
    if (const fs::path old = found_in(card, name); !old.empty() && old != to) fs::remove(old, ec);
  }
  return true;
}

// The record of what the card was last seeded with; a dot file, which no DOS name matches.
constexpr const char* SEED_RECORD = ".corvane-seed";

}  // namespace

bool prepare_card_folder(const std::string& card, std::span<const char* const> card_files, std::string& error) {
  std::error_code ec;
  fs::create_directories(card, ec);
  if (ec || !fs::is_directory(card)) {
    error = "cannot make the memory card folder " + card + ": " + (ec ? ec.message() : "not a folder");
    return false;
  }
  if (fs::equivalent(card, program_dir(), ec)) return true;
  bool any_on_card = false;
  for (const char* name : card_files) any_on_card = any_on_card || !found_in(card, name).empty();
  // A first run seeds the card. Later, the card's database is the pilot's, except that
  // a card still holding the seed of an earlier installed database (an upgrade) gets the
  // new one, which the installed program directory must match.
  const fs::path record = fs::path(card) / SEED_RECORD;
  const std::string installed = identity_of(program_dir(), card_files);
  if (any_on_card) {
    const std::string seeded = read_text(record);
    if (seeded.empty() || seeded == installed || identity_of(card, card_files) != seeded) return true;
  }
  if (!copy_card_files(card, card_files, error)) return false;
  if (std::FILE* out = std::fopen(record.c_str(), "wb")) {
    std::fwrite(installed.data(), 1, installed.size(), out);
    std::fclose(out);
  }
  return true;
}

bool memory_card_folder(const std::string& dir_option, const std::string& installed_data, std::string& card,
                        std::string& error) {
  card = dir_option;
  std::error_code ec;
  if (!card.empty() || !fs::is_directory(installed_data, ec)) return true;
  card = default_card_folder();
  if (card.empty()) error = "no folder for the memory card: set HOME or XDG_DATA_HOME, or give --dir DIR";
  return !card.empty();
}

bool choose_memory_card(const std::string& dir_option, const std::string& installed_data,
                        std::span<const char* const> card_files, std::string& card, std::string& error) {
  if (!memory_card_folder(dir_option, installed_data, card, error)) return false;
  if (!dir_option.empty() || card.empty()) return true;
  return prepare_card_folder(card, card_files, error);
}

std::string choose_program_dir(const std::string& program_dir_option, const std::string& installed_data) {
  if (!program_dir_option.empty()) return program_dir_option;
  const char* program_dir_env = std::getenv("CRV_PROGRAM_DIR");
  if (program_dir_env && *program_dir_env) return program_dir_env;
  return installed_data;
}

std::string file_in_folder(const std::string& dir, const std::string& name) {
  const fs::path found = found_in(dir, name);
  return found.empty() ? (fs::path(dir) / name).string() : found.string();
}

}  // namespace pal
