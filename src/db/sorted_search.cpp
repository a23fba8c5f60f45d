#include "db/sorted_search.h"

#include <cstring>

#include "platform/kept_file.h"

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

// The search's reads. A lookup probes some sixteen records of a large file; the file's
// blocks are kept in memory once read (platform/kept_file.h), so a lookup reads nothing
// from the disk while the file stays as it was.
class RecordReader {
 public:
  RecordReader(std::FILE* file, std::size_t record_size) : file_(file), record_size_(record_size) {}
  long count() const { return capped_count(file_.size(), record_size_); }

  bool read(long index, std::uint8_t* record) {
    const long offset = index * static_cast<long>(record_size_);
    if (index < 0 || offset + static_cast<long>(record_size_) > file_.size()) return false;
    return file_.read(record, record_size_, offset) == static_cast<long>(record_size_);
  }

 private:
  pal::KeptFile file_;
  std::size_t record_size_;
};

int compare_key(const std::uint8_t* record, const SortedSearch& search) {
  return std::memcmp(record + search.key_offset, search.key, search.key_length);
}

}  // namespace

long sorted_search(std::FILE* file, const SortedSearch& search, std::uint8_t* record) {
  if (!file) return -1;
  RecordReader reader(file, search.record_size);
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
  if (!reader.read(first, record)) return -1;  // from the blocks already kept
  return first;
}
