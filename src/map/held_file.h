// Reading whole records from the database files held open for the run (map.db, geo.db,
// sua.db, ele.db). A file that is short, or an index past its end, gives fewer records:
// the readers use the records read and treat the rest as absent.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/kept_file.h"

// The number of whole records of `record_size` bytes in the file; 0 when it is not open.
long record_count(std::FILE* file, std::size_t record_size);
// Reads up to `count` records from record index `first` (0-based) into `bytes`, which
// holds count x record_size. Returns the number of whole records read.
std::size_t read_records(std::FILE* file, long first, std::size_t count, std::size_t record_size,
                         std::uint8_t* bytes);
// The same through the file's kept blocks (platform/kept_file.h): from memory once read,
// while the file stays as it was when `file` was made.
std::size_t read_records(pal::KeptFile& file, long first, std::size_t count, std::size_t record_size,
                         std::uint8_t* bytes);
