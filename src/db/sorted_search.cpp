#include "db/sorted_search.h"

#include <cstring>

#include "platform/files.h"

bool read_record_at(std::FILE* file, long index, std::size_t record_size, std::uint8_t* record) {
  if (!file || index < 0) return false;
  if (std::fseek(file, index * static_cast<long>(record_size), SEEK_SET) != 0) return false;
  return std::fread(record, 1, record_size, file) == record_size;
}

namespace {

long capped_count(long size, std::size_t record_size) {
  if (size <= 0) return 0;
  const long count = size / static_cast<long>(record_size);
  return count > SORTED_FILE_MAX_RECORDS ? SORTED_FILE_MAX_RECORDS : count;
}

// The search's reads, served from one block of the file at a time. A lookup probes some
// sixteen records of a large file, the last few of them close together; reading whole
// blocks by position costs one system call per block instead of a seek and a read per
// probe. The file is read-only while the program runs, so the block never goes stale.
class BlockReader {
 public:
  BlockReader(std::FILE* file, std::size_t record_size)
      : file_(file), record_size_(record_size), size_(pal::file_size(file)) {}
  long count() const { return capped_count(size_, record_size_); }

  bool read(long index, std::uint8_t* record) {
    const long offset = index * static_cast<long>(record_size_);
    if (index < 0 || offset + static_cast<long>(record_size_) > size_) return false;
    if (offset < block_start_ ||
        offset + static_cast<long>(record_size_) > block_start_ + block_length_) {
      block_start_ = offset - offset % BLOCK_SIZE;
      const long got = pal::read_at(file_, block_, BLOCK_SIZE, block_start_);
      block_length_ = got > 0 ? got : 0;
      if (offset + static_cast<long>(record_size_) > block_start_ + block_length_) {
        // A record across a block edge: read it alone.
        block_length_ = 0;
        return pal::read_at(file_, record, record_size_, offset) == static_cast<long>(record_size_);
      }
    }
    std::memcpy(record, block_ + (offset - block_start_), record_size_);
    return true;
  }

 private:
  static constexpr long BLOCK_SIZE = 4096;
  std::FILE* file_;
  std::size_t record_size_;
  long size_;
  std::uint8_t block_[BLOCK_SIZE];
  long block_start_ = 0;
  long block_length_ = 0;
};

int compare_key(const std::uint8_t* record, const SortedSearch& search) {
  return std::memcmp(record + search.key_offset, search.key, search.key_length);
}

}  // namespace

long sorted_search(std::FILE* file, const SortedSearch& search, std::uint8_t* record) {
  if (!file) return -1;
  BlockReader reader(file, search.record_size);
  const long count = reader.count();
  // An empty file has no record to probe: nothing is read and nothing is found.
  if (count == 0) return -1;
  long lo = 0;
  long hi = count - 1;
  long mid = -1;
  while (hi >= lo) {
    mid = lo + (hi - lo) / 2;
    if (!reader.read(mid, record)) return -1;
    const int order = compare_key(record, search);
    if (order < 0) {
      lo = mid + 1;
    } else if (order > 0) {
      if (mid == 0) return -1;
      hi = mid - 1;
    } else {
      break;
    }
  }
  if (hi < lo) return -1;

  long first = mid;
  if (search.first_of_run) {
    // The first of the equal records is the one after the last unequal one, or record 0.
    while (first > 0) {
      if (!reader.read(first - 1, record)) return -1;
      if (compare_key(record, search) != 0) break;
      --first;
    }
  }
  if (!reader.read(first, record)) return -1;  // from the block already read
  return first;
}
