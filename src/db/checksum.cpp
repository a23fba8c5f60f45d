#include "db/checksum.h"

#include <cstdio>

void checksum_update(FileChecksum& checksum, const std::uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    checksum.key = static_cast<std::uint8_t>(~checksum.key);
    const auto mixed = static_cast<std::int8_t>(bytes[i] ^ checksum.key);
    checksum.sum += static_cast<std::uint32_t>(static_cast<std::int32_t>(mixed));
  }
}

std::string checksum_record(const FileChecksum& checksum) {
  char text[9];
  std::snprintf(text, sizeof text, "%-8x", static_cast<unsigned>(checksum.sum));
  return text;
}
