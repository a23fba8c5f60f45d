#include "map/held_file.h"

#include <sys/stat.h>
#include <unistd.h>

// The held files are only ever read at given positions: one pread each, without moving a
// stream position or filling a stream buffer that the next read would throw away.

long record_count(std::FILE* file, std::size_t record_size) {
  struct stat status {};
  if (!file || fstat(fileno(file), &status) != 0 || status.st_size <= 0) return 0;
  return static_cast<long>(status.st_size / static_cast<off_t>(record_size));
}

std::size_t read_records(std::FILE* file, long first, std::size_t count, std::size_t record_size,
                         std::uint8_t* bytes) {
  if (!file || first < 0 || count == 0) return 0;
  const std::size_t wanted = count * record_size;
  std::size_t got = 0;
  while (got < wanted) {
    const ssize_t n = pread(fileno(file), bytes + got, wanted - got,
                            static_cast<off_t>(first) * static_cast<off_t>(record_size) + static_cast<off_t>(got));
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got / record_size;
}
