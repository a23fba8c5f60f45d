// A GPX track file on the card that is a whole, well-formed document after every write
// and in every state a kill or a power loss can leave on the card:
//
//   <?xml ...?><gpx ...> ... <trkpt .../>  </trkseg></trk></gpx><?pad        ...   ?>\n
//   |-- the track --------------------------|-- closing tags --|-- padding to the end of
//                                                                  a 4 KiB block --|
//
// The padding is a processing instruction, which XML allows after the document's root
// element and readers pass over; it keeps the file's size the same while points are
// written, so that the card's file system changes the size only when more padding is
// added. A point is written over the closing tags and the start of the padding, with
// both again behind it; a write that reaches into the next 4 KiB block puts the part
// there first, inside the padding, and then the part before (see README.md).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/log_record.h"  // TRACK_FOLDER, which the logbook's remarks name files of
#include "tracklog/track_point.h"

struct TrackFile {
  std::FILE* file = nullptr;
  std::string dos_path;  // "TRACKS\20250615-120002.GPX"
  long tail = 0;         // where the closing tags begin
  long end = 0;          // the file's size: a whole number of blocks
  std::int64_t synced_at_ms = 0;  // the DOS clock when the file last went to the card
};

// Makes the folder and the file, named by the first point's time, holding that point:
// written whole under a scratch name, flushed to the card and then renamed, so that no
// empty or partial document ever bears the name. False when the card refuses.
bool create_track_file(TrackFile& track, const TrackPoint& first, const char* creator);
// Adds a point, in a new segment when `new_segment`. False when the card refuses; the
// file then holds the document it held before.
bool add_track_point(TrackFile& track, const TrackPoint& point, bool new_segment);
// The file's data to the card (fdatasync).
void sync_track_file(TrackFile& track);
// The padding cut off, synced and closed.
void close_track_file(TrackFile& track);
