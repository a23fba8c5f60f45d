#include "tracklog/track_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "platform/clock.h"
#include "platform/files.h"
#include "tracklog/gpx_text.h"

namespace {

// The start, a point and the closing tags fit (a point is under 400 bytes).
constexpr std::size_t WRITE_BUFFER_SIZE = 4096;
// Names tried for a track whose first second already has one: "...-2" to "...-9".
constexpr int NAME_TRIES = 9;

std::size_t append_text(char* buffer, std::size_t at, const char* text) {
  const std::size_t length = std::strlen(text);
  if (at + length >= WRITE_BUFFER_SIZE) return at;
  std::memcpy(buffer + at, text, length);
  return at + length;
}

// The folder's entries to the card too, so that a new name survives a power loss.
void sync_folder() {
  const int fd = ::open(pal::host_path(std::string(TRACK_FOLDER) + "\\.").c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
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
  const std::string scratch = track.dos_path.substr(0, track.dos_path.size() - 3) + "$$$";

  char buffer[WRITE_BUFFER_SIZE];
  const char* name = track.dos_path.c_str() + std::strlen(TRACK_FOLDER) + 1;
  std::size_t length = gpx_start_text(buffer, sizeof buffer, creator, std::string(name, std::strlen(name) - 4).c_str(), first);
  const std::size_t point_length = gpx_point_text(buffer + length, sizeof buffer - length, first);
  if (length == 0 || point_length == 0) return false;
  track.last_point_at = static_cast<long>(length);
  track.last_point_length = static_cast<long>(point_length);
  length += point_length;
  track.tail = static_cast<long>(length);
  length = append_text(buffer, length, GPX_CLOSING);

  std::FILE* file = pal::dos_fopen(scratch, "wb");
  if (!file) return false;
  const bool written = pal::dos_write_at(file, 0, buffer, length) && ::fdatasync(::fileno(file)) == 0;
  if (!written || pal::dos_rename(scratch, track.dos_path) != 0) {
    std::fclose(file);
    pal::dos_remove(scratch);
    return false;
  }
  sync_folder();
  track.file = file;
  track.last_point = first;
  track.last_point_waits_for_gga = first.ele[0] == '\0' && first.gga_time[0] != '\0';
  track.synced_at_ms = pal::dos_clock_ms();
  return true;
}

bool add_track_point(TrackFile& track, const TrackPoint& point, bool new_segment) {
  char buffer[WRITE_BUFFER_SIZE];
  std::size_t length = 0;
  // The point before again, with the altitude of the GGA sent after it.
  const bool rewrite_last = track.last_point_waits_for_gga && take_gga_altitude(track.last_point);
  track.last_point_waits_for_gga = false;
  const long at = rewrite_last ? track.last_point_at : track.tail;
  if (rewrite_last) length = gpx_point_text(buffer, sizeof buffer, track.last_point);
  if (new_segment) length = append_text(buffer, length, GPX_SEGMENT_BREAK);
  const std::size_t point_at = length;
  const std::size_t point_length = gpx_point_text(buffer + length, sizeof buffer - length, point);
  if (point_length == 0) return false;
  length += point_length;
  const std::size_t tail = length;
  length = append_text(buffer, length, GPX_CLOSING);

  if (!pal::dos_write_at(track.file, at, buffer, length)) {
    // What a refused write may have left of itself is undone: the closing tags (behind
    // the last point as it was) back where they were, and the file cut behind them.
    const long closing_at = track.tail;
    const std::size_t closing_length = std::strlen(GPX_CLOSING);
    if (rewrite_last) {
      char last[WRITE_BUFFER_SIZE];
      TrackPoint before = track.last_point;
      before.ele[0] = '\0';
      const std::size_t last_length = gpx_point_text(last, sizeof last, before);
      pal::dos_write_at(track.file, track.last_point_at, last, last_length);
    }
    pal::dos_write_at(track.file, closing_at, GPX_CLOSING, closing_length);
    const int cut = ::ftruncate(::fileno(track.file), closing_at + static_cast<long>(closing_length));
    static_cast<void>(cut);  // uncut, what is left lies behind </gpx> and is told by no reader
    return false;
  }
  track.last_point_at = at + static_cast<long>(point_at);
  track.last_point_length = static_cast<long>(point_length);
  track.tail = at + static_cast<long>(tail);
  track.last_point = point;
  track.last_point_waits_for_gga = point.ele[0] == '\0' && point.gga_time[0] != '\0';
  return true;
}

void sync_track_file(TrackFile& track) {
  if (!track.file) return;
  ::fdatasync(::fileno(track.file));
  track.synced_at_ms = pal::dos_clock_ms();
}

void close_track_file(TrackFile& track) {
  if (!track.file) return;
  // The last point's GGA may have come after it.
  if (track.last_point_waits_for_gga && take_gga_altitude(track.last_point)) {
    char buffer[WRITE_BUFFER_SIZE];
    std::size_t length = gpx_point_text(buffer, sizeof buffer, track.last_point);
    length = append_text(buffer, length, GPX_CLOSING);
    if (length > 0) pal::dos_write_at(track.file, track.last_point_at, buffer, length);
  }
  sync_track_file(track);
  std::fclose(track.file);
  track.file = nullptr;
}
