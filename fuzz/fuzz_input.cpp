#include "fuzz_input.h"

#include <unistd.h>

#include <filesystem>

namespace fuzz {

std::FILE* input_file(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::tmpfile();
  if (!file) return nullptr;
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fflush(file);
  std::rewind(file);
  return file;
}

namespace {

// The process's scratch folder, removed when the run ends.
struct ScratchFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("crv_fuzz_" + std::to_string(::getpid()));
  ScratchFolder() { std::filesystem::create_directories(path); }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

std::string input_path(const char* name, const std::uint8_t* data, std::size_t size) {
  static const ScratchFolder folder;
  const std::string path = (folder.path / name).string();
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  return path;
}

}  // namespace fuzz
