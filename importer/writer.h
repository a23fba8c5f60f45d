// Puts a built database into the --out folder: every file is written into a fresh
// temporary folder inside it first and moved into place only when all were written and
// every place they go was checked, the checksum files last; a move that fails puts every
// file moved before it back. So a failed build leaves the folder as it was. Nothing is
// written outside the folder.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "database_files.h"
#include "diagnostics.h"

namespace crvdb {

// The file operations the writer uses; tests replace them to make each one fail.
struct WriterFileOps {
  // Makes a fresh folder from a mkdtemp pattern (its path returned in it); false on failure.
  std::function<bool(std::string& pattern)> make_temporary_folder;
  // Writes a new file; false on failure (errno tells why).
  std::function<bool(const std::filesystem::path&, const std::vector<std::uint8_t>&)> write_file;
  std::function<void(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code&)> rename;
};
const WriterFileOps& system_file_ops();

// Creates the folder when it does not exist (its parent must). Files of the same names in
// other letter cases ("name.db" for "NAME.DB") are removed, since the program finds
// database files whatever their case and could otherwise read the old one.
bool write_database(const std::string& out_dir, const std::vector<OutputFile>& files, Diagnostics& diagnostics,
                    const WriterFileOps& ops = system_file_ops());

}  // namespace crvdb
