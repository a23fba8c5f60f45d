#include "map/held_file.h"

#include <vector>

#include "platform/files.h"
#include "platform/kept_file.h"

// The held files are only ever read at given positions, without moving a stream position
// or filling a stream buffer that the next read would throw away.

namespace {

struct Held {
  std::FILE* file;
  pal::KeptFile kept;
};

// The held files read since the last look: four, and a few more that tests open.
constexpr std::size_t MOST_HELD = 8;
std::vector<Held> looked_at;
bool looking_again = true;

pal::KeptFile& kept_of(std::FILE* file) {
  if (looking_again || looked_at.size() >= MOST_HELD) {
    looked_at.clear();
    looking_again = false;
  }
  for (Held& held : looked_at)
    if (held.file == file) return held.kept;
  looked_at.push_back({file, pal::KeptFile(file)});
  return looked_at.back().kept;
}

}  // namespace

void look_at_held_files() { looking_again = true; }

long record_count(std::FILE* file, std::size_t record_size) {
  const long size = file ? pal::file_size(file) : -1;
  return size <= 0 ? 0 : size / static_cast<long>(record_size);
}

std::size_t read_records(std::FILE* file, long first, std::size_t count, std::size_t record_size,
                         std::uint8_t* bytes) {
  if (!file || first < 0 || count == 0) return 0;
  pal::KeptFile& kept = kept_of(file);
  const long offset = first * static_cast<long>(record_size);
  long wanted = static_cast<long>(count * record_size);
  // A request that runs past the end (the last block of a scan) asks for what is there,
  // which the kept blocks hold.
  if (kept.size() >= 0 && offset + wanted > kept.size()) wanted = kept.size() - offset;
  if (wanted <= 0) return 0;
  const long got = kept.read(bytes, static_cast<std::size_t>(wanted), offset);
  return got <= 0 ? 0 : static_cast<std::size_t>(got) / record_size;
}
