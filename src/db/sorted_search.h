// The binary search of the sorted database files (wp.db, USER.DB, NAME.DB, CITY.DB):
// records of one size, sorted on a key compared byte by byte as unsigned characters.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

// Record indexes are 16-bit: a sorted file holds at most this many records.
constexpr long SORTED_FILE_MAX_RECORDS = 65535;

struct SortedSearch {
  std::size_t record_size;
  std::size_t key_offset;  // where the key starts in a record
  const char* key;
  std::size_t key_length;  // at most record_size - key_offset
  // true: walk back to the first record of a run of equal keys, as wp.db, NAME.DB and
  // CITY.DB need; false: any equal record will do (USER.DB holds each ident once).
  bool first_of_run;
};

// Reads exactly one record at 0-based `index`; false when the file does not hold it whole.
bool read_record_at(std::FILE* file, long index, std::size_t record_size, std::uint8_t* record);

// Searches the whole records of the file (its size / record_size, at most 65535; a partial
// record at the end is not one). Returns the 0-based index of the record found, or -1. `record` (record_size bytes)
// holds the last record read: the one found, or the last one compared. The search reads
// by position and leaves the stream's position alone; a caller that reads on from the
// record found seeks there itself. An unsorted or truncated file gives a wrong "not found"
// at worst: every read stays within the file.
long sorted_search(std::FILE* file, const SortedSearch& search, std::uint8_t* record);
