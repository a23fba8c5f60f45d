#include "line_reader.h"

#include <zlib.h>

#include <cstring>

namespace crvdb {

LineReader::~LineReader() {
  if (file_) gzclose(file_);
}

bool LineReader::open(const std::string& path) {
  path_ = path;
  file_ = gzopen(path.c_str(), "rb");
  return file_ != nullptr;
}

bool LineReader::fill() {
  if (eof_ || !file_) return false;
  const int got = gzread(file_, buffer_, static_cast<unsigned>(sizeof buffer_));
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
  pos_ = 0;
  end_ = static_cast<std::size_t>(got);
  return true;
}

bool LineReader::next(std::string& line) {
  line.clear();
  bool any = false;
  for (;;) {
    if (pos_ == end_ && !fill()) break;
    any = true;
    const char* start = buffer_ + pos_;
    const void* nl = std::memchr(start, '\n', end_ - pos_);
    if (nl) {
      const std::size_t n = static_cast<std::size_t>(static_cast<const char*>(nl) - start);
      line.append(start, n);
      pos_ += n + 1;
      break;
    }
    line.append(start, end_ - pos_);
    pos_ = end_;
  }
  if (!any) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  ++line_number_;
  return true;
}

}  // namespace crvdb
