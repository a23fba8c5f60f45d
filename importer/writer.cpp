#include "writer.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace crvdb {
namespace {

namespace fs = std::filesystem;

bool write_new_file(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wbx");  // never over an existing file
  if (!f) return false;
  const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// The temporary folder goes on every way out, an exception included, with the old
// files a finished build moved into it.
struct TemporaryFolder {
  fs::path path;
  ~TemporaryFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

bool is_checksum_file(const std::string& name) {
  return std::any_of(std::begin(CHECKSUM_FILES), std::end(CHECKSUM_FILES),
                     [&](const char* c) { return name == c; });
}

// The moves done so far, to be undone in reverse when a later one fails.
struct Move {
  fs::path from, to;
};

}  // namespace

const WriterFileOps& system_file_ops() {
  static const WriterFileOps ops{
      [](std::string& pattern) { return mkdtemp(pattern.data()) != nullptr; },
      write_new_file,
      [](const fs::path& from, const fs::path& to, std::error_code& ec) { fs::rename(from, to, ec); },
  };
  return ops;
}

namespace {

// Into --out, which exists.
bool put_in_place(const std::string& out_dir, const std::vector<OutputFile>& files, Diagnostics& diagnostics,
                  const WriterFileOps& ops) {
  std::error_code ec;
  const fs::path out(out_dir);

  std::string pattern = (out / ".crvdb-build-XXXXXX").string();
  if (!ops.make_temporary_folder(pattern)) {
    diagnostics.error(out_dir + ": cannot create a temporary folder (" + std::strerror(errno) + ")");
    return false;
  }
  const TemporaryFolder temporary{pattern};
  const fs::path& temp = temporary.path;
  for (const auto& f : files) {
    if (!ops.write_file(temp / f.name, f.bytes)) {
      diagnostics.error((temp / f.name).string() + ": cannot be written (" + std::strerror(errno) + ")");
      return false;
    }
  }
  const fs::path old = temp / "old";
  if (!fs::create_directory(old, ec)) {
    diagnostics.error(old.string() + ": cannot be created (" + ec.message() + ")");
    return false;
  }

  // Every place a file goes is checked before the first move: a folder or another thing
  // that is no file where a database file goes stops the build with nothing moved.
  for (const auto& f : files) {
    const fs::file_status s = fs::symlink_status(out / f.name, ec);
    if (fs::exists(s) && !fs::is_regular_file(s)) {
      diagnostics.error((out / f.name).string() + ": cannot be put in place (it is a folder or other non-file); "
                        "nothing in " + out_dir + " was changed");
      return false;
    }
  }
  // Old spellings of the same names go too, into the temporary folder with the old files.
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(out, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    for (const auto& f : files)
      if (name != f.name && strcasecmp(name.c_str(), f.name.c_str()) == 0 && it->is_regular_file())
        stale.push_back(it->path());
  }

  // The database files first, the checksum files last: until those are in place the
  // programs take no mix of old and new files as a whole database.
  std::vector<const OutputFile*> order;
  for (const auto& f : files)
    if (!is_checksum_file(f.name)) order.push_back(&f);
  for (const auto& f : files)
    if (is_checksum_file(f.name)) order.push_back(&f);

  std::vector<Move> done;
  std::size_t kept_old = 0;
  const auto move = [&](const fs::path& from, const fs::path& to) {
    ops.rename(from, to, ec);
    if (ec) return false;
    done.push_back({from, to});
    return true;
  };
  const auto keep_old = [&](const fs::path& path) { return move(path, old / std::to_string(kept_old++)); };
  std::string failed;
  for (const auto& path : stale)
    if (failed.empty() && !keep_old(path)) failed = path.string() + ": cannot be moved aside (" + ec.message() + ")";
  for (const OutputFile* f : order) {
    if (!failed.empty()) break;
    const fs::path target = out / f->name;
    if (fs::exists(fs::symlink_status(target, ec)) && !keep_old(target))
      failed = target.string() + ": cannot be moved aside (" + ec.message() + ")";
    else if (!move(temp / f->name, target))
      failed = target.string() + ": cannot be put in place (" + ec.message() + ")";
  }
  if (failed.empty()) return true;

  // Undo every move, the last first, so the folder holds what it held.
  std::string unrestored;
  for (auto it = done.rbegin(); it != done.rend(); ++it) {
    std::error_code undo;
    ops.rename(it->to, it->from, undo);
    if (undo) unrestored += " " + it->from.string();
  }
  if (unrestored.empty())
    diagnostics.error(failed + "; nothing in " + out_dir + " was changed");
  else
    diagnostics.error(failed + "; these could not be put back:" + unrestored);
  return false;
}

}  // namespace

bool write_database(const std::string& out_dir, const std::vector<OutputFile>& files, Diagnostics& diagnostics,
                    const WriterFileOps& ops) {
  std::error_code ec;
  const fs::path out(out_dir);
  bool created = false;
  if (!fs::exists(out, ec)) {
    if (!fs::create_directory(out, ec)) {
      diagnostics.error(out_dir + ": cannot create the folder (" + ec.message() + ")");
      return false;
    }
    created = true;
  } else if (!fs::is_directory(out, ec)) {
    diagnostics.error(out_dir + ": is not a folder");
    return false;
  }
  const bool put = put_in_place(out_dir, files, diagnostics, ops);
  if (!put && created) fs::remove(out, ec);  // the folder this build made, empty again
  return put;
}

}  // namespace crvdb
