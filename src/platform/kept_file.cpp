#include "platform/kept_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/files.h"

namespace pal {

struct KeptBlocks {
  dev_t device = 0;
  ino_t inode = 0;
  long size = -1;
  long long modified_ns = 0;
  std::vector<unsigned char> bytes;  // the file, where `loaded` says so
  std::vector<bool> loaded;          // one flag per block
  unsigned long last_use = 0;
  unsigned long generation = 0;  // counts the files these blocks were taken for
};

namespace {

constexpr long BLOCK_SIZE = 4096;
// wp.db, NAME.DB, CITY.DB and USER.DB for the lookups, geo.db, map.db, sua.db and ele.db
// for the map, with room to spare; at most 2 MB each.
constexpr std::size_t KEPT_FILES = 10;
constexpr long long SETTLED_NS = 1'000'000'000;

long long nanoseconds(const timespec& t) { return t.tv_sec * 1'000'000'000LL + t.tv_nsec; }

std::vector<KeptBlocks>& kept_files() {
  static std::vector<KeptBlocks> files(KEPT_FILES);
  return files;
}

// The kept blocks of the file `info` describes: the same ones while it is unchanged, else
// the least recently used, emptied.
KeptBlocks& blocks_for(const struct stat& info) {
  static unsigned long uses = 0;
  std::vector<KeptBlocks>& files = kept_files();
  const long long modified = nanoseconds(info.st_mtim);
  auto same = std::find_if(files.begin(), files.end(), [&](const KeptBlocks& k) {
    return k.device == info.st_dev && k.inode == info.st_ino && k.size == info.st_size && k.modified_ns == modified;
  });
  if (same == files.end()) {
    same = std::min_element(files.begin(), files.end(),
                            [](const KeptBlocks& a, const KeptBlocks& b) { return a.last_use < b.last_use; });
    same->device = info.st_dev;
    same->inode = info.st_ino;
    same->size = static_cast<long>(info.st_size);
    same->modified_ns = modified;
    ++same->generation;
    same->bytes.assign(static_cast<std::size_t>(info.st_size), 0);
    same->loaded.assign(static_cast<std::size_t>((info.st_size + BLOCK_SIZE - 1) / BLOCK_SIZE), false);
  }
  same->last_use = ++uses;
  return *same;
}

bool settled(const struct stat& info) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return nanoseconds(now) - nanoseconds(info.st_mtim) > SETTLED_NS;
}

}  // namespace

KeptFile::KeptFile(std::FILE* file) : file_(file) {
  struct stat info {};
  if (!file || ::fstat(::fileno(file), &info) != 0) return;
  size_ = static_cast<long>(info.st_size);
  // Only regular files of a size a lookup file can have are kept.
  if (S_ISREG(info.st_mode) && size_ <= (4L << 20) && settled(info)) {
    kept_ = &blocks_for(info);
    generation_ = kept_->generation;
  }
}

long KeptFile::read(void* buffer, std::size_t count, long offset) {
  if (!file_) return -1;
  if (kept_ && kept_->generation != generation_) kept_ = nullptr;  // the blocks now hold another file
  if (!kept_ || offset < 0 || offset + static_cast<long>(count) > size_) return read_at(file_, buffer, count, offset);
  const long first = offset / BLOCK_SIZE;
  const long last = (offset + static_cast<long>(count) - 1) / BLOCK_SIZE;
  for (long block = first; block <= last && count > 0; ++block) {
    const auto index = static_cast<std::size_t>(block);
    if (kept_->loaded[index]) continue;
    const long start = block * BLOCK_SIZE;
    const long length = std::min(BLOCK_SIZE, size_ - start);
    // A block that does not come whole (the file shrank under us) is not kept: the
    // request goes to the file as it is.
    if (read_at(file_, kept_->bytes.data() + start, static_cast<std::size_t>(length), start) != length)
      return read_at(file_, buffer, count, offset);
    kept_->loaded[index] = true;
  }
  std::memcpy(buffer, kept_->bytes.data() + offset, count);
  return static_cast<long>(count);
}

}  // namespace pal
