// Puts a built database into the --out folder: every file is written into a fresh
// temporary folder inside it first and moved into place only when all were written, so a
// failed build leaves the folder as it was. Nothing is written outside the folder.
#pragma once
#include <string>
#include <vector>

#include "database_files.h"
#include "diagnostics.h"

namespace crvdb {

// Creates the folder when it does not exist (its parent must). Files of the same names in
// other letter cases ("name.db" for "NAME.DB") are removed, since the program finds
// database files whatever their case and could otherwise read the old one.
bool write_database(const std::string& out_dir, const std::vector<OutputFile>& files,
                    Diagnostics& diagnostics);

}  // namespace crvdb
