#include "input_files.h"

#include <filesystem>

namespace crvdb {

std::string first_existing(const std::string& dir, std::span<const char* const> names) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const char* name : names)
    if (fs::is_regular_file(fs::path(dir) / name, ec)) return (fs::path(dir) / name).string();
  return {};
}

}  // namespace crvdb
