// The loop every line-based input shares: open the file, hand each data row (trimmed, not
// blank) with its line number to the reader of the format, report the rows it refuses, and
// report a read error at the end.
#pragma once
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "diagnostics.h"
#include "line_reader.h"

namespace crvdb {

// Reads one data row. Returns why the row is malformed (it is then reported with its line
// number and skipped), or empty when the row was taken or is of no use here.
using RowReader = std::function<std::string(long line, std::string_view text)>;

// The most rows of one kind a build keeps from one input, far above any real data (the
// world's largest, fix.dat, has 119,720): past it the build stops, so that hostile input
// cannot exhaust memory.
constexpr std::size_t MAX_KEPT_ROWS = 8 * 65535;

// Thrown by a reader that would keep too much of an input; read_rows reports it as an
// error and fails.
class InputTooLarge : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws InputTooLarge ("<path>: more than <limit> <what> inside the region: narrow
// --region") when `kept` rows are already kept.
void check_room(std::size_t kept, std::size_t limit, const std::string& path, const char* what);

// Opens `path`; false, with "<path>: cannot be opened", when it cannot be.
bool open_input(LineReader& reader, const std::string& path, Diagnostics& diagnostics);

// Reports the line just read as malformed because it was longer than the reader takes.
void report_too_long(const LineReader& reader, Diagnostics& diagnostics);

// Reads the rest of the file up to a row that is `end_row` exactly (with no end row, to the
// end of the file). False, with a report, on a read error or a truncated compressed file.
bool read_rows(LineReader& reader, std::string_view end_row, Diagnostics& diagnostics,
               const RowReader& read_row);

}  // namespace crvdb
