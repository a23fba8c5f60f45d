#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "db/checksum.h"

namespace {

// The checksum as it is defined, one byte at a time.
std::uint32_t checksum_by_definition(const std::vector<std::uint8_t>& bytes) {
  std::int32_t sum = 0;
  std::uint8_t key = CHECKSUM_KEY_START;
  for (const std::uint8_t byte : bytes) {
    key = static_cast<std::uint8_t>(~key);
    sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(sum) +
                                    static_cast<std::uint32_t>(static_cast<std::int8_t>(byte ^ key)));
  }
  return static_cast<std::uint32_t>(sum);
}

TEST(Checksum, MatchesItsDefinitionWhateverTheBlocks) {
  // Every vector width of this machine, and the plain code, on the same bytes.
  for (const int width : checksum_vector_widths()) {
    std::mt19937 random(42);
    for (const std::size_t size : {0u, 1u, 2u, 3u, 17u, 255u, 257u, 16384u, 16385u, 100000u}) {
      std::vector<std::uint8_t> bytes(size);
      for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
      // Blocks of odd and even lengths, so the key carries over in both states.
      FileChecksum checksum;
      for (std::size_t at = 0; at < size;) {
        const std::size_t block = std::min<std::size_t>(size - at, 1 + random() % 5000);
        checksum_update_at_width(width, checksum, bytes.data() + at, block);
        at += block;
      }
      EXPECT_EQ(checksum.sum, checksum_by_definition(bytes)) << size << " bytes, width " << width;
    }
  }
  FileChecksum checksum;
  const std::vector<std::uint8_t> bytes(1000, 0xA5);
  checksum_update(checksum, bytes.data(), bytes.size());
  EXPECT_EQ(checksum.sum, checksum_by_definition(bytes));
}

TEST(Checksum, RecordIsLeftAlignedLowerCaseHex) {
  FileChecksum empty;
  EXPECT_EQ(checksum_record(empty), "0       ");
  FileChecksum negative;
  negative.sum = 0xFFFFFF95u;
  EXPECT_EQ(checksum_record(negative), "ffffff95");
}

}  // namespace
