#include "writer.h"

#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace crvdb {
namespace {

namespace fs = std::filesystem;

bool write_file(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wbx");  // never over an existing file
  if (!f) return false;
  const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// The temporary folder goes on every way out, an exception included.
struct TemporaryFolder {
  fs::path path;
  ~TemporaryFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

}  // namespace

bool write_database(const std::string& out_dir, const std::vector<OutputFile>& files,
                    Diagnostics& diagnostics) {
  std::error_code ec;
  const fs::path out(out_dir);
  if (!fs::exists(out, ec)) {
    if (!fs::create_directory(out, ec)) {
      diagnostics.error(out_dir + ": cannot create the folder (" + ec.message() + ")");
      return false;
    }
  } else if (!fs::is_directory(out, ec)) {
    diagnostics.error(out_dir + ": is not a folder");
    return false;
  }

  std::string pattern = (out / ".crvdb-build-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    diagnostics.error(out_dir + ": cannot create a temporary folder (" + std::strerror(errno) + ")");
    return false;
  }
  const TemporaryFolder temporary{pattern};
  const fs::path& temp = temporary.path;
  for (const auto& f : files) {
    if (!write_file(temp / f.name, f.bytes)) {
      diagnostics.error((temp / f.name).string() + ": cannot be written (" + std::strerror(errno) + ")");
      return false;
    }
  }

  // Old spellings of the same names go first.
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(out, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    for (const auto& f : files)
      if (name != f.name && strcasecmp(name.c_str(), f.name.c_str()) == 0) stale.push_back(it->path());
  }
  for (const auto& path : stale) fs::remove(path, ec);
  for (const auto& f : files) {
    fs::rename(temp / f.name, out / f.name, ec);
    if (ec) {
      diagnostics.error((out / f.name).string() + ": cannot be put in place (" + ec.message() + ")");
      return false;
    }
  }
  return true;
}

}  // namespace crvdb
