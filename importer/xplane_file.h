// The frame of an X-Plane data file: open it, read its header, take or refuse its version,
// then hand its data rows, up to the "99" that ends them, to the reader of the format.
#pragma once
#include <climits>
#include <string>

#include "diagnostics.h"
#include "input_rows.h"

namespace crvdb {

// What a reader takes of one kind of X-Plane file. A version outside lowest..highest is
// refused with "<path>: <name> version <N> is not supported (<supported>)".
struct XPlaneFormat {
  const char* name = "";  // "nav.dat"
  int lowest_version = 0;
  int highest_version = INT_MAX;
  const char* supported = "";  // "810 and later are"
  const char* end_row = "99";  // the row after the data; empty: the data runs to the end
};

// Reads the X-Plane file `path`. Once its version is taken, the header's version and cycle
// are stored in `version` and `cycle` (before the first row is read); then every data row
// goes to `read_row`. False when the file cannot be opened or read, does not start like an
// X-Plane file, or its version is refused.
bool read_xplane_file(const std::string& path, const XPlaneFormat& format, int& version,
                      std::string& cycle, Diagnostics& diagnostics, const RowReader& read_row);

}  // namespace crvdb
