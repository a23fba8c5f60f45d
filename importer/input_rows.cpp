#include "input_rows.h"

#include "text_fold.h"

namespace crvdb {

bool open_input(LineReader& reader, const std::string& path, Diagnostics& diagnostics) {
  if (reader.open(path)) return true;
  diagnostics.error(path + ": cannot be opened");
  return false;
}

void check_room(std::size_t kept, std::size_t limit, const std::string& path, const char* what) {
  if (kept >= limit)
    throw InputTooLarge(path + ": more than " + std::to_string(limit) + " " + what +
                        " inside the region: narrow --region");
}

void report_too_long(const LineReader& reader, Diagnostics& diagnostics) {
  diagnostics.malformed(reader.path(), reader.line_number(),
                        "line is longer than " + std::to_string(LineReader::MAX_LINE_BYTES) + " bytes");
}

bool read_rows(LineReader& reader, std::string_view end_row, Diagnostics& diagnostics,
               const RowReader& read_row) {
  std::string_view line;
  try {
    while (reader.next(line)) {
      if (reader.too_long()) {
        report_too_long(reader, diagnostics);
        continue;
      }
      const std::string_view text = trim(line);
      if (text.empty()) continue;
      if (!end_row.empty() && text == end_row) break;
      const std::string why = read_row(reader.line_number(), text);
      if (!why.empty()) diagnostics.malformed(reader.path(), reader.line_number(), why);
    }
  } catch (const InputTooLarge& e) {
    diagnostics.error(e.what());
    return false;
  }
  if (reader.error()) {
    diagnostics.error(reader.path() + ": read error or truncated compressed file after line " +
                      std::to_string(reader.line_number()));
    return false;
  }
  return true;
}

}  // namespace crvdb
