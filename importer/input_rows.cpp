#include "input_rows.h"

#include "text_fold.h"

namespace crvdb {

bool open_input(LineReader& reader, const std::string& path, Diagnostics& diagnostics) {
  if (reader.open(path)) return true;
  diagnostics.error(path + ": cannot be opened");
  return false;
}

bool read_rows(LineReader& reader, std::string_view end_row, Diagnostics& diagnostics,
               const RowReader& read_row) {
  std::string line;
  while (reader.next(line)) {
    const std::string_view text = trim(line);
    if (text.empty()) continue;
    if (!end_row.empty() && text == end_row) break;
    const std::string why = read_row(reader.line_number(), text);
    if (!why.empty()) diagnostics.malformed(reader.path(), reader.line_number(), why);
  }
  if (reader.error()) {
    diagnostics.error(reader.path() + ": read error or truncated compressed file after line " +
                      std::to_string(reader.line_number()));
    return false;
  }
  return true;
}

}  // namespace crvdb
