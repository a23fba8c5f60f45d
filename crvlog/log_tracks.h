// The track files beside the logbook's entries: each record with the track its remarks
// name, and the track files of the TRACKS folder that no record names.
//
//   entry  date        from   to     track
//       1  2025-06-15  EDDM   EDDN   20250615-120002.GPX
//       2  2025-06-16  EDDN   EDDM   20250616-090000.GPX (not in TRACKS)
//       3  2025-06-17  EDDM   EDDM   -
//   tracks without an entry:
//          20250614-101010.GPX
#pragma once
#include <cstdio>
#include <ostream>
#include <string>

// `tracks_dir`: the TRACKS folder beside the logbook (its name found without regard to
// case); a missing folder holds no tracks.
void list_tracks(std::FILE* logbook, const std::string& tracks_dir, std::ostream& out);
// The TRACKS folder beside the logbook at `logbook_path` (empty: the current directory's).
std::string tracks_dir_beside(const std::string& logbook_path);
