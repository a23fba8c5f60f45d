#include "db/checksum.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// The sum of the bytes of `bytes` taken as unsigned after XOR with the masks, the first
// byte with `first_mask`, then alternately.
std::uint64_t masked_sum_portable(const std::uint8_t* bytes, std::size_t count, std::uint8_t first_mask,
                                  std::uint8_t second_mask) {
  std::uint64_t sum = 0;
  std::size_t i = 0;
  while (count - i >= 2) {
    // Runs short enough for a 32-bit partial sum, in a loop the compiler vectorises.
    const std::size_t run = std::min<std::size_t>((count - i) & ~std::size_t{1}, std::size_t{1} << 23);
    std::uint32_t partial = 0;
    for (std::size_t j = 0; j < run; j += 2)
      partial += static_cast<std::uint8_t>(bytes[i + j] ^ first_mask) +
                 static_cast<std::uint8_t>(bytes[i + j + 1] ^ second_mask);
    sum += partial;
    i += run;
  }
  if (i < count) sum += static_cast<std::uint8_t>(bytes[i] ^ first_mask);  // an odd last byte
  return sum;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The same with AVX2's sum of absolute differences against zero, which adds 32 bytes in
// one instruction: the integrity check then runs near the speed of reading the files.
__attribute__((target("avx2"))) std::uint64_t masked_sum_avx2(const std::uint8_t* bytes, std::size_t count,
                                                               std::uint8_t first_mask,
                                                               std::uint8_t second_mask) {
  const __m256i masks = _mm256_set1_epi16(static_cast<short>(first_mask | (second_mask << 8)));
  const __m256i zero = _mm256_setzero_si256();
  __m256i sums[4] = {zero, zero, zero, zero};
  std::size_t i = 0;
  for (; count - i >= 128; i += 128)
    for (int k = 0; k < 4; ++k) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i + 32 * k));
      sums[k] = _mm256_add_epi64(sums[k], _mm256_sad_epu8(_mm256_xor_si256(v, masks), zero));
    }
  const __m256i total = _mm256_add_epi64(_mm256_add_epi64(sums[0], sums[1]), _mm256_add_epi64(sums[2], sums[3]));
  alignas(32) std::uint64_t lanes[4];
  _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), total);
  // The rest starts at an even position (i is a multiple of 128): the masks stay in step.
  return lanes[0] + lanes[1] + lanes[2] + lanes[3] +
         masked_sum_portable(bytes + i, count - i, first_mask, second_mask);
}

// And with AVX-512's, 64 bytes an instruction.
__attribute__((target("avx512bw"))) std::uint64_t masked_sum_avx512(const std::uint8_t* bytes, std::size_t count,
                                                                     std::uint8_t first_mask,
                                                                     std::uint8_t second_mask) {
  const __m512i masks = _mm512_set1_epi16(static_cast<short>(first_mask | (second_mask << 8)));
  const __m512i zero = _mm512_setzero_si512();
  __m512i sums[4] = {zero, zero, zero, zero};
  std::size_t i = 0;
  for (; count - i >= 256; i += 256)
    for (int k = 0; k < 4; ++k) {
      const __m512i v = _mm512_loadu_si512(bytes + i + 64 * k);
      sums[k] = _mm512_add_epi64(sums[k], _mm512_sad_epu8(_mm512_xor_si512(v, masks), zero));
    }
  const __m512i total = _mm512_add_epi64(_mm512_add_epi64(sums[0], sums[1]), _mm512_add_epi64(sums[2], sums[3]));
  alignas(64) std::uint64_t lanes[8];
  _mm512_store_si512(lanes, total);
  std::uint64_t sum = 0;
  for (const std::uint64_t lane : lanes) sum += lane;
  // The rest starts at an even position (i is a multiple of 256): the masks stay in step.
  return sum + masked_sum_portable(bytes + i, count - i, first_mask, second_mask);
}

std::vector<int> widths_of_this_machine() {
  std::vector<int> widths;
  if (__builtin_cpu_supports("avx512bw")) widths.push_back(512);
  if (__builtin_cpu_supports("avx2")) widths.push_back(256);
  widths.push_back(0);
  return widths;
}

std::uint64_t masked_sum(int width, const std::uint8_t* bytes, std::size_t count, std::uint8_t first_mask,
                         std::uint8_t second_mask) {
  if (width == 512) return masked_sum_avx512(bytes, count, first_mask, second_mask);
  if (width == 256) return masked_sum_avx2(bytes, count, first_mask, second_mask);
  return masked_sum_portable(bytes, count, first_mask, second_mask);
}
#else
std::vector<int> widths_of_this_machine() { return {0}; }

std::uint64_t masked_sum(int, const std::uint8_t* bytes, std::size_t count, std::uint8_t first_mask,
                         std::uint8_t second_mask) {
  return masked_sum_portable(bytes, count, first_mask, second_mask);
}
#endif

}  // namespace

const std::vector<int>& checksum_vector_widths() {
  static const std::vector<int> widths = widths_of_this_machine();
  return widths;
}

void checksum_update(FileChecksum& checksum, const std::uint8_t* bytes, std::size_t count) {
  static const int widest = checksum_vector_widths().front();
  checksum_update_at_width(widest, checksum, bytes, count);
}

void checksum_update_at_width(int width, FileChecksum& checksum, const std::uint8_t* bytes, std::size_t count) {
  // The key is complemented before every byte, so bytes alternate between two masks: the
  // complement of the key carried in, then the key itself. A byte x taken as signed is
  // (x ^ 80h) - 128 taken as unsigned, so the sum is a plain sum of unsigned bytes with
  // the sign bit folded into the masks, less 128 for each byte.
  const auto first_mask = static_cast<std::uint8_t>(~checksum.key ^ 0x80);
  const auto second_mask = static_cast<std::uint8_t>(checksum.key ^ 0x80);
  const std::uint64_t unsigned_sum = masked_sum(width, bytes, count, first_mask, second_mask);
  checksum.sum += static_cast<std::uint32_t>(unsigned_sum - 128 * std::uint64_t{count});
  if (count % 2) checksum.key = static_cast<std::uint8_t>(~checksum.key);
}

std::string checksum_record(const FileChecksum& checksum) {
  char text[9];
  std::snprintf(text, sizeof text, "%-8x", static_cast<unsigned>(checksum.sum));
  return text;
}
