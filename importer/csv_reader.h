// Comma-separated values as RFC 4180 defines them, for every CSV input of the importer:
// fields separated by commas, a field in double quotes may hold commas, line ends and
// doubled quotes (`""` is one `"`), records end at LF or CRLF. The first record is the
// header, whose names say which column is which, so columns may come in any order and
// columns no reader asks for are passed over. Lines come from a LineReader (plain or
// gzip, unpacked on a thread of its own); fields are views into its buffer, copied only
// where quotes are undone or a record runs over several lines.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics.h"
#include "line_reader.h"

namespace crvdb {

// A column a reader asks for by its header name (matched without regard to letter case).
struct CsvColumn {
  const char* name;
  bool required;
};

class CsvReader {
 public:
  static constexpr std::size_t NO_COLUMN = static_cast<std::size_t>(-1);

  // Opens the file and reads its header (a UTF-8 byte order mark before it is passed
  // over). False, with an error naming the file, when it cannot be opened or read, is
  // empty, or its header lacks a required column: then it is not the CSV the reader
  // expects. `what` names the expected file in that error ("OurAirports' runways.csv").
  bool open(const std::string& path, const char* what, const CsvColumn* columns, std::size_t column_count,
            Diagnostics& diagnostics);

  // The next record; false at the end of the file or on a read error (error() tells).
  // A record that breaks the format (a quote inside an unquoted field, text after a
  // closing quote, a quoted field never closed, another number of fields than the
  // header has) is returned with problem() saying why; its fields are then not to be used.
  bool next();
  const std::string& problem() const { return problem_; }
  // Line of the record's first line, for the reports.
  long line_number() const { return record_line_; }

  // The record's field in the column asked for as columns[k]; empty when the header has
  // no such column.
  std::string_view field(std::size_t k) const {
    const std::size_t at = column_index_[k];
    return at == NO_COLUMN ? std::string_view() : fields_[at];
  }
  bool has_column(std::size_t k) const { return column_index_[k] != NO_COLUMN; }
  std::size_t field_count() const { return fields_.size(); }

  bool error() const { return lines_.error(); }
  const std::string& path() const { return lines_.path(); }
  const LineReader& lines() const { return lines_; }

 private:
  bool read_record();

  LineReader lines_;
  std::vector<std::string_view> fields_;
  std::vector<std::size_t> column_index_;
  std::size_t header_fields_ = 0;
  std::string unquoted_;  // fields whose doubled quotes were undone
  std::string joined_;    // a record of several lines
  std::string problem_;
  long record_line_ = 0;
  bool at_start_ = true;  // of the file, where a byte order mark may stand
};

// Reads every record of a CSV file after its header: `read_row` takes the reader at a
// record and returns why the record is malformed, or empty when it was taken or is of no
// use. A malformed record (by the format or by read_row) is reported with its line and
// skipped. False when the file cannot be opened or read, is not the expected CSV (open
// above), or read_row throws InputTooLarge.
bool read_csv_file(const std::string& path, const char* what, const CsvColumn* columns, std::size_t column_count,
                   Diagnostics& diagnostics, const std::function<std::string(const CsvReader&)>& read_row);

// Splits one record of text into fields by the same rules, for tests and callers with a
// record in hand; false, with `why`, when the text breaks them.
bool split_csv_record(std::string_view text, std::vector<std::string>& fields, std::string& why);

}  // namespace crvdb
