#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace pal {
namespace {

std::string& program_dir_value() {
  static std::string dir = ".";
  return dir;
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool iequal(const std::string& a, const std::string& b) { return upper(a) == upper(b); }

bool is_regular_file(const std::string& path) {
  struct stat info{};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Splits a DOS path into the host directory it names and the file name within it.
void split_dos_path(const std::string& dos_path, std::string& dir, std::string& name) {
  std::string rest = dos_path;
  std::replace(rest.begin(), rest.end(), '\\', '/');
  static const std::string PROGRAM_PREFIX = "C:/CRV/";
  if (rest.size() >= PROGRAM_PREFIX.size() &&
      iequal(rest.substr(0, PROGRAM_PREFIX.size()), PROGRAM_PREFIX)) {
    dir = program_dir_value();
    rest.erase(0, PROGRAM_PREFIX.size());
  } else {
    dir.assign(1, '.');  // the card; assigning a literal here trips GCC 12's -Wrestrict
  }
  const std::size_t slash = rest.rfind('/');
  if (slash != std::string::npos) {
    dir.append("/").append(rest, 0, slash);
    rest.erase(0, slash + 1);
  }
  name = rest;
}

long card_space_left = -1;

std::vector<std::string> directory_names(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* handle = ::opendir(dir.c_str())) {
    while (const dirent* entry = ::readdir(handle)) names.emplace_back(entry->d_name);
    ::closedir(handle);
  }
  return names;
}

bool wildcard_match(const char* pattern, const char* name) {
  for (; *pattern; ++pattern, ++name) {
    if (*pattern == '*') {
      for (const char* tail = name;; ++tail) {
        if (wildcard_match(pattern + 1, tail)) return true;
        if (!*tail) return false;
      }
    }
    if (!*name) return false;
    if (*pattern != '?' &&
        std::toupper(static_cast<unsigned char>(*pattern)) !=
            std::toupper(static_cast<unsigned char>(*name)))
      return false;
  }
  return *name == '\0';
}

}  // namespace

void set_program_dir(const std::string& dir) { program_dir_value() = dir.empty() ? "." : dir; }
const std::string& program_dir() { return program_dir_value(); }

std::string host_path(const std::string& dos_path) {
  std::string dir;
  std::string name;
  split_dos_path(dos_path, dir, name);
  const std::string exact = dir + "/" + name;
  if (is_regular_file(exact)) return exact;
  for (const std::string& candidate : directory_names(dir))
    if (iequal(candidate, name) && is_regular_file(dir + "/" + candidate))
      return dir + "/" + candidate;
  return exact;  // a new file keeps the spelling the system gives it
}

std::FILE* dos_fopen(const std::string& dos_path, const char* mode) {
  return std::fopen(host_path(dos_path).c_str(), mode);
}

std::FILE* dos_fopen_update(const std::string& dos_path) {
  if (std::FILE* file = dos_fopen(dos_path, "r+b")) return file;
  if (std::FILE* created = dos_fopen(dos_path, "wb")) std::fclose(created);
  return dos_fopen(dos_path, "r+b");
}

void set_card_space_left(long bytes) { card_space_left = bytes; }

bool dos_append(std::FILE* file, const void* data, std::size_t size) {
  if (std::fflush(file) != 0) return false;
  const int fd = ::fileno(file);
  const off_t before = ::lseek(fd, 0, SEEK_END);
  if (before < 0) return false;
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t written = 0;
  while (written < size) {
    std::size_t chunk = size - written;
    if (card_space_left >= 0 && chunk > static_cast<std::size_t>(card_space_left))
      chunk = static_cast<std::size_t>(card_space_left);
    const ssize_t n = chunk ? ::write(fd, bytes + written, chunk) : -1;
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      break;
    }
    written += static_cast<std::size_t>(n);
    if (card_space_left >= 0) card_space_left -= n;
  }
  if (written < size && ::ftruncate(fd, before) != 0) return false;
  // The C library's idea of the position is stale now; the next read or write seeks.
  std::fseek(file, 0, SEEK_END);
  return written == size;
}

bool dos_write_at(std::FILE* file, long offset, const void* data, std::size_t size) {
  const int fd = ::fileno(file);
  struct stat info{};
  if (::fstat(fd, &info) != 0) return false;
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t written = 0;
  while (written < size) {
    const off_t at = offset + static_cast<off_t>(written);
    std::size_t chunk = size - written;
    if (card_space_left >= 0) {
      // Only what goes past the end takes space.
      const off_t room = std::max<off_t>(info.st_size, at) - at + card_space_left;
      if (chunk > static_cast<std::size_t>(room)) chunk = static_cast<std::size_t>(room);
    }
    const ssize_t n = chunk ? ::pwrite(fd, bytes + written, chunk, at) : -1;
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      return false;
    }
    if (card_space_left >= 0 && at + n > info.st_size) {
      card_space_left -= at + n - std::max<off_t>(info.st_size, at);
      info.st_size = at + n;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

bool dos_make_dir(const std::string& dos_path) {
  std::string dir, name;
  split_dos_path(dos_path, dir, name);
  const std::string path = dir + "/" + name;
  struct stat info{};
  if (::stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  return ::mkdir(path.c_str(), 0777) == 0;
}

int dos_remove(const std::string& dos_path) { return std::remove(host_path(dos_path).c_str()); }

int dos_rename(const std::string& from_dos_path, const std::string& to_dos_path) {
  return std::rename(host_path(from_dos_path).c_str(), host_path(to_dos_path).c_str());
}

bool dos_exists(const std::string& dos_path) { return is_regular_file(host_path(dos_path)); }

bool dos_wildcard_match(const std::string& pattern, const std::string& name) {
  if (pattern == "*.*") return true;  // DOS: every name, with or without an extension
  return wildcard_match(pattern.c_str(), name.c_str());
}

bool dos_findfirst(const std::string& pattern, FindData& find) {
  std::string dir;
  std::string name_pattern;
  split_dos_path(pattern, dir, name_pattern);
  find = FindData{};
  for (const std::string& candidate : directory_names(dir))
    if (dos_wildcard_match(name_pattern, candidate) && is_regular_file(dir + "/" + candidate))
      find.matches.push_back(candidate);
  std::sort(find.matches.begin(), find.matches.end(),
            [](const std::string& a, const std::string& b) { return upper(a) < upper(b); });
  // The directory travels with the matches so that sizes can be read.
  for (std::string& match : find.matches) match = dir + "/" + match;
  return dos_findnext(find);
}

bool dos_findnext(FindData& find) {
  if (find.next >= find.matches.size()) return false;
  const std::string& path = find.matches[find.next++];
  find.name = path.substr(path.rfind('/') + 1);
  struct stat info{};
  find.size = ::stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
  return true;
}

namespace {

// The scratch file of a replacement, beside the file: its stem with ".$$$".
std::string scratch_name(const std::string& dos_path) {
  const std::size_t name_start = dos_path.find_last_of("\\/:") + 1;  // npos + 1 is 0
  const std::size_t dot = dos_path.find('.', name_start);
  return dos_path.substr(0, dot) + ".$$$";
}

// The entries of the folder holding `dos_path` to the card.
void sync_folder_of(const std::string& dos_path) {
  std::string dir, name;
  split_dos_path(dos_path, dir, name);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool file_holds(const std::string& dos_path, const void* bytes, std::size_t size) {
  std::FILE* file = dos_fopen(dos_path, "rb");
  if (!file) return false;
  std::vector<unsigned char> back(size + 1);
  const std::size_t got = std::fread(back.data(), 1, back.size(), file);
  std::fclose(file);
  return got == size && std::memcmp(back.data(), bytes, size) == 0;
}

}  // namespace

bool dos_replace_file(const std::string& dos_path, const void* bytes, std::size_t size) {
  const std::string scratch = scratch_name(dos_path);
  std::FILE* file = dos_fopen(scratch, "wb");
  if (!file) return false;  // nothing made, nothing to remove
  // On the card before the rename, so that a power loss leaves the old file or the new.
  const bool written = std::fwrite(bytes, 1, size, file) == size && std::fflush(file) == 0 &&
                       ::fsync(::fileno(file)) == 0;
  if (std::fclose(file) == 0 && written && file_holds(scratch, bytes, size) &&
      dos_rename(scratch, dos_path) == 0)
    return true;
  dos_remove(scratch);
  return false;
}

std::FILE* dos_create_file_open(const std::string& dos_path, const void* bytes, std::size_t size) {
  const std::string scratch = scratch_name(dos_path);
  std::FILE* file = dos_fopen(scratch, "wb");
  if (!file) return nullptr;
  if (dos_write_at(file, 0, bytes, size) && dos_sync(file) && dos_rename(scratch, dos_path) == 0) {
    sync_folder_of(dos_path);
    return file;
  }
  std::fclose(file);
  dos_remove(scratch);
  return nullptr;
}

bool dos_sync(std::FILE* file) { return ::fdatasync(::fileno(file)) == 0; }

bool dos_truncate(std::FILE* file, long size) { return ::ftruncate(::fileno(file), size) == 0; }

long file_size(std::FILE* file) {
  struct stat info {};
  if (::fstat(::fileno(file), &info) != 0) return -1;
  return static_cast<long>(info.st_size);
}

namespace {
unsigned long reads_made = 0;
}  // namespace

unsigned long read_at_calls() { return reads_made; }

long read_at(std::FILE* file, void* buffer, std::size_t count, long offset) {
  ++reads_made;
  return static_cast<long>(::pread(::fileno(file), buffer, count, offset));
}

FileIdentity file_identity(std::FILE* file) {
  struct stat status {};
  if (!file || ::fstat(::fileno(file), &status) != 0) return {};
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
          static_cast<long long>(status.st_size)};
}

}  // namespace pal
