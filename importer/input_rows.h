// The loop every line-based input shares: open the file, hand each data row (trimmed, not
// blank) with its line number to the reader of the format, report the rows it refuses, and
// report a read error at the end.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "diagnostics.h"
#include "line_reader.h"

namespace crvdb {

// Reads one data row. Returns why the row is malformed (it is then reported with its line
// number and skipped), or empty when the row was taken or is of no use here.
using RowReader = std::function<std::string(long line, std::string_view text)>;

// Opens `path`; false, with "<path>: cannot be opened", when it cannot be.
bool open_input(LineReader& reader, const std::string& path, Diagnostics& diagnostics);

// Reads the rest of the file up to a row that is `end_row` exactly (with no end row, to the
// end of the file). False, with a report, on a read error or a truncated compressed file.
bool read_rows(LineReader& reader, std::string_view end_row, Diagnostics& diagnostics,
               const RowReader& read_row);

}  // namespace crvdb
