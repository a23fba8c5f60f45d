#include "db/sorted_search.h"

#include <cstring>

bool read_record_at(std::FILE* file, long index, std::size_t record_size, std::uint8_t* record) {
  if (!file || index < 0) return false;
  if (std::fseek(file, index * static_cast<long>(record_size), SEEK_SET) != 0) return false;
  return std::fread(record, 1, record_size, file) == record_size;
}

long record_count(std::FILE* file, std::size_t record_size) {
  if (!file || std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long size = std::ftell(file);
  if (size <= 0) return 0;
  const long count = size / static_cast<long>(record_size);
  return count > SORTED_FILE_MAX_RECORDS ? SORTED_FILE_MAX_RECORDS : count;
}

namespace {

int compare_key(const std::uint8_t* record, const SortedSearch& search) {
  return std::memcmp(record + search.key_offset, search.key, search.key_length);
}

}  // namespace

long sorted_search(std::FILE* file, const SortedSearch& search, std::uint8_t* record) {
  const long count = record_count(file, search.record_size);
  // An empty file: the search of the 16-bit original read past its end and found
  // nothing; here it reads nothing.
  if (count == 0) return -1;
  long lo = 0;
  long hi = count - 1;
  long mid = -1;
  while (hi >= lo) {
    mid = lo + (hi - lo) / 2;
    if (!read_record_at(file, mid, search.record_size, record)) return -1;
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
  if (!search.first_of_run) return mid;

  // The first of the equal records is the one after the last unequal one, or record 0.
  long first = mid;
  while (first > 0) {
    if (!read_record_at(file, first - 1, search.record_size, record)) return -1;
    if (compare_key(record, search) != 0) break;
    --first;
  }
  // Read it again so that the file position stands just after it.
  if (!read_record_at(file, first, search.record_size, record)) return -1;
  return first;
}
