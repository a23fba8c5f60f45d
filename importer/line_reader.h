// Reads an input file line by line, plain or gzip-compressed (zlib tells them apart), with
// line numbers for the reports. Line ends (LF or CRLF) are removed. The file is read and
// unpacked on a thread of its own, a few chunks ahead, while the caller parses what came
// before. A line is handed out as a view into the reader's buffer, so no line is copied;
// a line longer than MAX_LINE_BYTES is handed out cut to that length and marked, and the
// rest of it is skipped, so one endless line cannot exhaust memory.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct gzFile_s;

namespace crvdb {

class LineReader {
 public:
  // Far above any real line (the longest in the X-Plane files is under 1 KiB).
  static constexpr std::size_t MAX_LINE_BYTES = 64 * 1024;

  LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader();

  // False when the file cannot be opened.
  bool open(const std::string& path);
  // The next line without its end, valid until the next call; false at the end of the
  // file or on a read error (error() tells which). Throws std::bad_alloc when the file
  // could not be unpacked for want of memory.
  bool next(std::string_view& line);
  // The line last handed out was longer than MAX_LINE_BYTES (it was cut).
  bool too_long() const { return too_long_; }
  bool error() const { return error_; }
  long line_number() const { return line_number_; }
  const std::string& path() const { return path_; }

 private:
  struct Chunk {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
  };

  void unpack();  // the unpacking thread
  bool fill();

  gzFile_s* file_ = nullptr;
  std::string path_;

  // Between the unpacking thread and the reader: chunks unpacked and chunks free.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Chunk> unpacked_;
  std::vector<Chunk> free_;
  bool unpack_done_ = false;   // no more chunks will come
  bool unpack_error_ = false;  // a read error or a truncated compressed file
  bool unpack_out_of_memory_ = false;
  bool stopping_ = false;      // the reader is closing: the thread stops
  std::thread unpacker_;

  std::unique_ptr<char[]> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
  bool error_ = false;
  bool too_long_ = false;
  bool skipping_rest_ = false;  // of a line that was too long
  long line_number_ = 0;
};

}  // namespace crvdb
