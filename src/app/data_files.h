// Where the database files are found (the current directory or C:\CRV\) and the
// integrity check that compares their checksums with the checksum file.
#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>

#include "db/database_files.h"


// A missing or corrupt database file ends the program with this status: the program
// cannot work without its data, so it tells the shell that it failed.
constexpr int DATA_FILE_FAILURE = 1;

// 1 found (or optional and absent, then `file` is nullptr); 0 missing, after the
// "\n%s is missing" message.
int open_data_file(std::FILE*& file, const char* name, char mode);
// The database files that live on the memory card (the files read from the current
// directory alone), which a new card is seeded with.
std::vector<const char*> card_database_files();

// Returns only when every file of the integrity list passes; otherwise the program ends
// with DATA_FILE_FAILURE.
void check_data_files();

// The database files held open from start-up to exit.
struct DbFiles {
  std::FILE* wp;
  std::FILE* geo;
  std::FILE* map;
  std::FILE* sua;
  std::FILE* ele;
};
extern DbFiles db_files;

// The buffer of the integrity check, afterwards the off-screen graphics page.
constexpr int SCRATCH_PAGE_SIZE = 16384;
extern std::uint8_t scratch_page[SCRATCH_PAGE_SIZE];
