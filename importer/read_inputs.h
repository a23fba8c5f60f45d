// Every input of a build read at once: each file on a thread of its own (and unpacked on
// another, see LineReader), its rows filtered by the region as they are read, so memory
// follows the region and not the input. The reports come out in input order, as if the
// files had been read one after another.
#pragma once
#include "assemble.h"
#include "build_command.h"
#include "diagnostics.h"

namespace crvdb {

// False, after the readers' errors, when any input could not be read. What a reader
// throws (out of memory) is thrown on once every reader has ended.
bool read_inputs(const BuildOptions& options, SourceData& sources, Diagnostics& diagnostics);

}  // namespace crvdb
