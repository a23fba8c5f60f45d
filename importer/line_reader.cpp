#include "line_reader.h"

#include <zlib.h>

#include <cstring>

namespace crvdb {
namespace {

// Four times the longest line, so a line that fits is always whole in the buffer.
constexpr std::size_t BUFFER_BYTES = 4 * LineReader::MAX_LINE_BYTES;
constexpr unsigned ZLIB_BUFFER_BYTES = 256 * 1024;

}  // namespace

LineReader::LineReader() : buffer_(new char[BUFFER_BYTES]) {}

LineReader::~LineReader() {
  if (file_) gzclose(file_);
}

bool LineReader::open(const std::string& path) {
  path_ = path;
  file_ = gzopen(path.c_str(), "rb");
  if (file_) gzbuffer(file_, ZLIB_BUFFER_BYTES);
  return file_ != nullptr;
}

// Moves the unread bytes to the front and reads more after them; false when nothing more
// came (the end of the file, or an error).
bool LineReader::fill() {
  if (eof_ || !file_) return false;
  if (pos_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  const int got = gzread(file_, buffer_.get() + end_, static_cast<unsigned>(BUFFER_BYTES - end_));
  if (got < 0) {
    error_ = true;
    eof_ = true;
    return false;
  }
  if (got == 0) {
    int code = Z_OK;
    gzerror(file_, &code);
    // A truncated gzip stream ends with Z_BUF_ERROR: that is a damaged file, not an end.
    if (code != Z_OK && code != Z_STREAM_END) error_ = true;
    eof_ = true;
    return false;
  }
  end_ += static_cast<std::size_t>(got);
  return true;
}

bool LineReader::next(std::string_view& line) {
  too_long_ = false;
  std::size_t searched = 0;  // bytes after pos_ known to hold no line end
  for (;;) {
    const char* start = buffer_.get() + pos_;
    const std::size_t available = end_ - pos_;
    const auto* nl = static_cast<const char*>(std::memchr(start + searched, '\n', available - searched));
    if (skipping_rest_) {
      // The rest of a line that was too long: drop it up to its end.
      if (nl) {
        pos_ += static_cast<std::size_t>(nl - start) + 1;
        skipping_rest_ = false;
        searched = 0;
        continue;
      }
      pos_ = end_;
      if (!fill()) return false;
      continue;
    }
    if (nl) {
      std::size_t n = static_cast<std::size_t>(nl - start);
      pos_ += n + 1;
      if (n > 0 && start[n - 1] == '\r') --n;
      line = std::string_view(start, n);
      ++line_number_;
      return true;
    }
    if (available > MAX_LINE_BYTES) {
      line = std::string_view(start, MAX_LINE_BYTES);
      pos_ = end_;
      too_long_ = true;
      skipping_rest_ = true;
      ++line_number_;
      return true;
    }
    searched = available;
    if (!fill()) {
      if (end_ == pos_) return false;
      // The last line, without a line end.
      std::size_t n = end_ - pos_;
      const char* last = buffer_.get() + pos_;
      pos_ = end_;
      if (last[n - 1] == '\r') --n;
      line = std::string_view(last, n);
      ++line_number_;
      return true;
    }
  }
}

}  // namespace crvdb
