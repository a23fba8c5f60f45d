#include "db/checksum.h"

#include <algorithm>
#include <cstdio>

void checksum_update(FileChecksum& checksum, const std::uint8_t* bytes, std::size_t count) {
  // The key is complemented before every byte, so bytes alternate between two masks: the
  // complement of the key carried in, then the key itself. A byte x taken as signed is
  // (x ^ 80h) - 128 taken as unsigned, so the sum is a plain sum of unsigned bytes with
  // the sign bit folded into the masks, less 128 for each byte.
  const auto first_mask = static_cast<std::uint8_t>(~checksum.key ^ 0x80);
  const auto second_mask = static_cast<std::uint8_t>(checksum.key ^ 0x80);
  std::uint64_t unsigned_sum = 0;
  std::size_t i = 0;
  while (count - i >= 2) {
    // Runs short enough for a 32-bit partial sum, in a loop the compiler vectorises.
    const std::size_t run = std::min<std::size_t>((count - i) & ~std::size_t{1}, std::size_t{1} << 23);
    std::uint32_t partial = 0;
    for (std::size_t j = 0; j < run; j += 2)
      partial += static_cast<std::uint8_t>(bytes[i + j] ^ first_mask) +
                 static_cast<std::uint8_t>(bytes[i + j + 1] ^ second_mask);
    unsigned_sum += partial;
    i += run;
  }
  if (i < count) unsigned_sum += static_cast<std::uint8_t>(bytes[i] ^ first_mask);  // an odd last byte
  checksum.sum += static_cast<std::uint32_t>(unsigned_sum - 128 * std::uint64_t{count});
  if (count % 2) checksum.key = static_cast<std::uint8_t>(~checksum.key);
}

std::string checksum_record(const FileChecksum& checksum) {
  char text[9];
  std::snprintf(text, sizeof text, "%-8x", static_cast<unsigned>(checksum.sum));
  return text;
}
