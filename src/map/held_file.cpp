#include "map/held_file.h"

#include "platform/files.h"

// The held files are only ever read at given positions: one positioned read each, without
// moving a stream position or filling a stream buffer that the next read would throw away.

long record_count(std::FILE* file, std::size_t record_size) {
  const long size = file ? pal::file_size(file) : -1;
  return size <= 0 ? 0 : size / static_cast<long>(record_size);
}

std::size_t read_records(std::FILE* file, long first, std::size_t count, std::size_t record_size,
                         std::uint8_t* bytes) {
  if (!file || first < 0 || count == 0) return 0;
  const std::size_t wanted = count * record_size;
  std::size_t got = 0;
  while (got < wanted) {
    const long n = pal::read_at(file, bytes + got, wanted - got, first * static_cast<long>(record_size) + static_cast<long>(got));
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got / record_size;
}

std::size_t read_records(pal::KeptFile& file, long first, std::size_t count, std::size_t record_size,
                         std::uint8_t* bytes) {
  if (!file.file() || first < 0 || count == 0) return 0;
  const long got = file.read(bytes, count * record_size, first * static_cast<long>(record_size));
  return got <= 0 ? 0 : static_cast<std::size_t>(got) / record_size;
}
