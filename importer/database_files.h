// The bytes of every file of a database, in the order of the program's integrity check
// (db/database_files.h), then the checksum files that check reads.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "database.h"
#include "db/database_files.h"

namespace crvdb {

struct OutputFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// The files of the integrity list (the twelve and our alert.db), in its order, then the three checksum files.
std::vector<OutputFile> database_files(const Database& db);

}  // namespace crvdb
