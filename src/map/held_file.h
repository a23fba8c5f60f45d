// Reading whole records from the database files held open for the run (map.db, geo.db,
// sua.db, ele.db). A file that is short, or an index past its end, gives fewer records:
// the readers use the records read and treat the rest as absent.
//
// The reads come from the files' kept blocks (platform/kept_file.h): each block is read
// from the disk once, so that cells and airspace loaded again in every frame cost no
// read. A held file is looked at (one fstat) at its first read after
// look_at_held_files, which every frame calls first; one that changed is read afresh.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

// The number of whole records of `record_size` bytes in the file; 0 when it is not open.
long record_count(std::FILE* file, std::size_t record_size);
// Reads up to `count` records from record index `first` (0-based) into `bytes`, which
// holds count x record_size. Returns the number of whole records read.
std::size_t read_records(std::FILE* file, long first, std::size_t count, std::size_t record_size,
                         std::uint8_t* bytes);
// The held files are looked at again at their next read: a frame starts, or the files
// were opened anew.
void look_at_held_files();
