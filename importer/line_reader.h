// Reads an input file line by line, plain or gzip-compressed (zlib tells them apart), with
// line numbers for the reports. Line ends (LF or CRLF) are removed.
#pragma once
#include <cstddef>
#include <string>

struct gzFile_s;

namespace crvdb {

class LineReader {
 public:
  LineReader() = default;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader();

  // False when the file cannot be opened.
  bool open(const std::string& path);
  // The next line without its end; false at the end of the file or on a read error
  // (error() tells which).
  bool next(std::string& line);
  bool error() const { return error_; }
  long line_number() const { return line_number_; }
  const std::string& path() const { return path_; }

 private:
  bool fill();

  gzFile_s* file_ = nullptr;
  std::string path_;
  char buffer_[1 << 16];
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
  bool error_ = false;
  long line_number_ = 0;
};

}  // namespace crvdb
