// The two header lines every X-Plane data file starts with: "I" (or "A"), then
// "<version> Version - data cycle <cycle>, build ..., <copyright>".
#pragma once
#include <optional>
#include <string>

#include "diagnostics.h"
#include "line_reader.h"

namespace crvdb {

struct XPlaneHeader {
  int version = 0;    // 810, 1000, 640 ...
  std::string cycle;  // "2013.10", empty when the header names none
};

// Reads up to and including the version line (blank lines before it are allowed; one
// Debian file lacks the "I" line). Reports and returns nothing when the file does not
// start like an X-Plane file.
std::optional<XPlaneHeader> read_xplane_header(LineReader& reader, Diagnostics& diagnostics);

}  // namespace crvdb
