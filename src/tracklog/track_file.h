// A GPX track file on the card that is a whole, well-formed document after every write:
// the closing tags always follow the last point, and each new point is written over
// them together with the closing tags again, in one write.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/log_record.h"  // TRACK_FOLDER, which the logbook's remarks name files of
#include "tracklog/track_point.h"

struct TrackFile {
  std::FILE* file = nullptr;
  std::string dos_path;       // "TRACKS\20250615-120002.GPX"
  long tail = 0;              // where the closing tags begin
  long last_point_at = -1;    // where the last point's text begins
  long last_point_length = 0;
  TrackPoint last_point{};    // written again once its GGA comes
  bool last_point_waits_for_gga = false;
  std::int64_t synced_at_ms = 0;  // the DOS clock when the file last went to the card
};

// Makes the folder and the file, named by the first point's time, holding that point:
// written whole under a scratch name, flushed to the card and then renamed, so that no
// empty or partial document ever bears the name. False when the card refuses.
bool create_track_file(TrackFile& track, const TrackPoint& first, const char* creator);
// Adds a point, in a new segment when `new_segment`. The point before gets its altitude
// first when its GGA came after it. False when the card refuses; the file then holds
// what it held before.
bool add_track_point(TrackFile& track, const TrackPoint& point, bool new_segment);
// The file's data to the card (fdatasync).
void sync_track_file(TrackFile& track);
// Synced and closed; the last point gets its altitude first when its GGA came after it.
void close_track_file(TrackFile& track);
