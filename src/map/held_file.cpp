#include "map/held_file.h"

long record_count(std::FILE* file, std::size_t record_size) {
  if (!file || std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long size = std::ftell(file);
  return size > 0 ? size / static_cast<long>(record_size) : 0;
}

std::size_t read_records(std::FILE* file, long first, std::size_t count, std::size_t record_size,
                         std::uint8_t* bytes) {
  if (!file || first < 0 || count == 0) return 0;
  if (std::fseek(file, first * static_cast<long>(record_size), SEEK_SET) != 0) return 0;
  return std::fread(bytes, 1, count * record_size, file) / record_size;
}
