#include "tracklog/track_file.h"

#include <cstring>

#include "platform/clock.h"
#include "platform/files.h"
#include "tracklog/gpx_text.h"

namespace {

// The unit of the card's writes: a write within one block reaches the page cache whole
// even when the program is killed, and the cache writes a block back whole.
constexpr long BLOCK = 4096;
// Padding added when the track reaches the end of the file.
constexpr long GROWTH_BLOCKS = 16;
constexpr const char* PAD_OPEN = "<?pad";
constexpr const char* PAD_CLOSE = "?>\n";
constexpr std::size_t WRITE_BUFFER_SIZE = 4096;
// Names tried for a track whose first second already has one: "...-2" to "...-9".
constexpr int NAME_TRIES = 9;

const std::size_t CLOSING_LENGTH = std::strlen(GPX_CLOSING);
// The closing tags and the padding's start, which always lie within one block.
const std::size_t TAIL_LENGTH = CLOSING_LENGTH + std::strlen(PAD_OPEN);

long block_start(long offset) { return offset / BLOCK * BLOCK; }

// Text at `at` of a buffer of WRITE_BUFFER_SIZE; the length after it.
std::size_t put_text(char* buffer, std::size_t at, const char* text) {
  const std::size_t length = std::strlen(text);
  if (at + length > WRITE_BUFFER_SIZE) return at;
  std::memcpy(buffer + at, text, length);
  return at + length;
}

// Blanks that move the closing tags behind `file_at` + `length` to the next block when
// they would reach across a block's end.
std::size_t keep_tail_in_one_block(char* buffer, long file_at, std::size_t length) {
  const long tail_at = file_at + static_cast<long>(length);
  if (block_start(tail_at) == block_start(tail_at + static_cast<long>(TAIL_LENGTH) - 1)) return length;
  const std::size_t blanks = static_cast<std::size_t>(BLOCK - tail_at % BLOCK);
  if (length + blanks > WRITE_BUFFER_SIZE) return length;
  std::memset(buffer + length, '\n', blanks);
  return length + blanks;
}

// One block of padding on its own: "<?pad", blanks, "?>\n".
void padding_block(char* block) {
  std::memset(block, ' ', BLOCK);
  std::memcpy(block, PAD_OPEN, std::strlen(PAD_OPEN));
  std::memcpy(block + BLOCK - static_cast<long>(std::strlen(PAD_CLOSE)), PAD_CLOSE, std::strlen(PAD_CLOSE));
}

// Writes `bytes` at `at` block by block, the last block first: every block but the first
// lies inside the padding until the first block's write ends it there, so the file is a
// whole document between any two writes; the card is given the later blocks before the
// first one changes, so that it never holds the first without them.
bool write_by_blocks(TrackFile& track, long at, const char* bytes, std::size_t length) {
  const long end = at + static_cast<long>(length);
  bool synced_between = false;
  for (long from = block_start(end - 1); from + BLOCK > at; from -= BLOCK) {
    const long piece_at = from > at ? from : at;
    const long piece_end = from + BLOCK < end ? from + BLOCK : end;
    if (synced_between) {
      if (!pal::dos_sync(track.file)) return false;
      track.synced_at_ms = pal::dos_clock_ms();
    }
    if (!pal::dos_write_at(track.file, piece_at, bytes + (piece_at - at), static_cast<std::size_t>(piece_end - piece_at)))
      return false;
    synced_between = true;
  }
  return true;
}

// More padding at the end: whole blocks of padding of their own, each one write, then to
// the card, and only then the ends of the padding before them opened, so that the
// padding runs on to the new end. A card that refuses is given its old size back.
bool grow(TrackFile& track) {
  char block[BLOCK];
  padding_block(block);
  const long old_end = track.end;
  for (long k = 0; k < GROWTH_BLOCKS; ++k) {
    if (!pal::dos_write_at(track.file, old_end + k * BLOCK, block, BLOCK)) {
      // Uncut, the blocks written are whole ones, after the document.
      static_cast<void>(pal::dos_truncate(track.file, old_end));
      return false;
    }
  }
  if (!pal::dos_sync(track.file)) return false;
  const std::size_t close_length = std::strlen(PAD_CLOSE);
  for (long k = 0; k < GROWTH_BLOCKS; ++k) {
    const long close_at = old_end + k * BLOCK - static_cast<long>(close_length);
    if (!pal::dos_write_at(track.file, close_at, "   ", close_length)) return false;
  }
  track.end = old_end + GROWTH_BLOCKS * BLOCK;
  return true;
}

bool free_name(const char* stem, std::string& dos_path) {
  for (int k = 1; k <= NAME_TRIES; ++k) {
    char name[64];
    if (k == 1)
      std::snprintf(name, sizeof name, "%s\\%s.GPX", TRACK_FOLDER, stem);
    else
      std::snprintf(name, sizeof name, "%s\\%s-%d.GPX", TRACK_FOLDER, stem, k);
    if (!pal::dos_exists(name)) {
      dos_path = name;
      return true;
    }
  }
  return false;
}

}  // namespace

bool create_track_file(TrackFile& track, const TrackPoint& first, const char* creator) {
  track = TrackFile{};
  if (!pal::dos_make_dir(TRACK_FOLDER)) return false;
  char stem[32];
  track_name_of(first, stem, sizeof stem);
  if (!free_name(stem, track.dos_path)) return false;
  // The track's name is its file's ("20250615-120002-2" for a second one).
  const std::string name = track.dos_path.substr(std::strlen(TRACK_FOLDER) + 1, track.dos_path.size() - std::strlen(TRACK_FOLDER) - 5);

  // The start, the first point and the closing tags, padded to the end of their block
  // and GROWTH_BLOCKS more.
  char start[WRITE_BUFFER_SIZE];
  std::size_t length = gpx_start_text(start, sizeof start, creator, name.c_str(), first);
  const std::size_t point_length = gpx_point_text(start + length, sizeof start - length, first);
  if (length == 0 || point_length == 0) return false;
  length = keep_tail_in_one_block(start, 0, length + point_length);
  track.tail = static_cast<long>(length);
  track.end = (block_start(track.tail) + GROWTH_BLOCKS + 1) * BLOCK;
  std::string bytes(static_cast<std::size_t>(track.end), ' ');
  bytes.replace(0, length, start, length);
  bytes.replace(length, TAIL_LENGTH, std::string(GPX_CLOSING) + PAD_OPEN);
  bytes.replace(bytes.size() - std::strlen(PAD_CLOSE), std::strlen(PAD_CLOSE), PAD_CLOSE);

  std::FILE* file = pal::dos_create_file_open(track.dos_path, bytes.data(), bytes.size());
  if (!file) return false;
  track.file = file;
  track.synced_at_ms = pal::dos_clock_ms();
  return true;
}

bool add_track_point(TrackFile& track, const TrackPoint& point, bool new_segment) {
  char buffer[WRITE_BUFFER_SIZE];
  std::size_t length = new_segment ? put_text(buffer, 0, GPX_SEGMENT_BREAK) : 0;
  const std::size_t point_length = gpx_point_text(buffer + length, sizeof buffer - length, point);
  if (point_length == 0) return false;
  length = keep_tail_in_one_block(buffer, track.tail, length + point_length);
  const long new_tail = track.tail + static_cast<long>(length);
  length = put_text(buffer, length, GPX_CLOSING);
  length = put_text(buffer, length, PAD_OPEN);
  // The padding's end stays behind the new tail.
  if (new_tail + static_cast<long>(TAIL_LENGTH + std::strlen(PAD_CLOSE)) > track.end && !grow(track)) return false;
  if (!write_by_blocks(track, track.tail, buffer, length)) return false;
  track.tail = new_tail;
  return true;
}

void sync_track_file(TrackFile& track) {
  if (!track.file) return;
  pal::dos_sync(track.file);
  track.synced_at_ms = pal::dos_clock_ms();
}

void close_track_file(TrackFile& track) {
  if (!track.file) return;
  // Without its padding the file is what any GPX writer would leave.
  if (pal::dos_truncate(track.file, track.tail + static_cast<long>(CLOSING_LENGTH)))
    track.end = track.tail + static_cast<long>(CLOSING_LENGTH);
  sync_track_file(track);
  std::fclose(track.file);
  track.file = nullptr;
}
