// The checksum of a database file, shared by the program's integrity check and by crvdb,
// which writes the checksum files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The starting value of the key byte, the same for every file.
constexpr std::uint8_t CHECKSUM_KEY_START = 0x4B;

struct FileChecksum {
  std::uint32_t sum = 0;  // a 32-bit signed running sum, kept in unsigned form (it wraps)
  std::uint8_t key = CHECKSUM_KEY_START;
};

// For each byte: the key byte is complemented, the byte is XORed with it, and the result,
// as a signed 8-bit value, is added to the sum. The key carries over between blocks.
// It uses the widest vector unit of the machine.
void checksum_update(FileChecksum& checksum, const std::uint8_t* bytes, std::size_t count);

// The vector widths in bits this machine offers the checksum (512, 256), widest first,
// and 0 for plain code; checksum_update_at_width computes it with one of them, so that
// each can be checked against the definition.
const std::vector<int>& checksum_vector_widths();
void checksum_update_at_width(int width, FileChecksum& checksum, const std::uint8_t* bytes, std::size_t count);

// The 8-character record of a checksum file: lower-case hex, left-aligned, blank-padded.
std::string checksum_record(const FileChecksum& checksum);
