// crvdb check: recomputes every database file's checksum and compares it with the records
// of the checksum files, as the program's integrity check does at start-up.
#pragma once
#include <cstdio>
#include <string>

namespace crvdb {

// Prints one line per file of the integrity list; 0 when the program would accept the
// folder with every checksum file present, 1 otherwise.
int check_database(const std::string& dir, std::FILE* out);

}  // namespace crvdb
