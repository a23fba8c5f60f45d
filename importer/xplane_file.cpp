#include "xplane_file.h"

#include "line_reader.h"
#include "xplane_header.h"

namespace crvdb {

bool read_xplane_file(const std::string& path, const XPlaneFormat& format, int& version,
                      std::string& cycle, Diagnostics& diagnostics, const RowReader& read_row) {
  LineReader reader;
  if (!open_input(reader, path, diagnostics)) return false;
  const auto header = read_xplane_header(reader, diagnostics);
  if (!header) return false;
  if (header->version < format.lowest_version || header->version > format.highest_version) {
    diagnostics.error(path + ": " + format.name + " version " + std::to_string(header->version) +
                      " is not supported (" + format.supported + ")");
    return false;
  }
  version = header->version;
  cycle = header->cycle;
  return read_rows(reader, format.end_row, diagnostics, read_row);
}

}  // namespace crvdb
