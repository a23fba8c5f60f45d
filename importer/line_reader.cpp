#include "line_reader.h"

#include <zlib.h>

#include <cstring>
#include <new>

namespace crvdb {
namespace {

constexpr std::size_t CHUNK_BYTES = 256 * 1024;
constexpr std::size_t CHUNKS_AHEAD = 4;
// A chunk after the longest line still held back: a line that fits is always whole.
constexpr std::size_t BUFFER_BYTES = CHUNK_BYTES + LineReader::MAX_LINE_BYTES + 1;
constexpr unsigned ZLIB_BUFFER_BYTES = 256 * 1024;

}  // namespace

LineReader::LineReader() : buffer_(new char[BUFFER_BYTES]) {}

LineReader::~LineReader() {
  if (unpacker_.joinable()) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    unpacker_.join();
  }
  if (file_) gzclose(file_);
}

bool LineReader::open(const std::string& path) {
  path_ = path;
  file_ = gzopen(path.c_str(), "rb");
  if (!file_) return false;
  gzbuffer(file_, ZLIB_BUFFER_BYTES);
  for (std::size_t i = 0; i < CHUNKS_AHEAD; ++i) free_.push_back({std::make_unique<char[]>(CHUNK_BYTES), 0});
  unpacker_ = std::thread(&LineReader::unpack, this);
  return true;
}

void LineReader::unpack() {
  for (;;) {
    Chunk chunk;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return stopping_ || !free_.empty(); });
      if (stopping_) return;
      chunk = std::move(free_.back());
      free_.pop_back();
    }
    const int got = gzread(file_, chunk.bytes.get(), static_cast<unsigned>(CHUNK_BYTES));
    int code = Z_OK;
    if (got <= 0) gzerror(file_, &code);
    // A truncated gzip stream ends with Z_BUF_ERROR: that is a damaged file, not an end.
    const bool error = got < 0 || (code != Z_OK && code != Z_STREAM_END);
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (got > 0) {
        chunk.size = static_cast<std::size_t>(got);
        unpacked_.push_back(std::move(chunk));
      } else {
        unpack_done_ = true;
        unpack_error_ = error;
        unpack_out_of_memory_ = code == Z_MEM_ERROR;
      }
    }
    changed_.notify_all();
    if (got <= 0) return;
  }
}

// Moves the unread bytes to the front and the next unpacked chunk after them; false when
// nothing more came (the end of the file, or an error).
bool LineReader::fill() {
  if (eof_ || !file_) return false;
  Chunk chunk;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !unpacked_.empty() || unpack_done_; });
    if (unpacked_.empty()) {
      // zlib could not get its buffers: the build runs out of memory, not the file.
      if (unpack_out_of_memory_) throw std::bad_alloc();
      error_ = unpack_error_;
      eof_ = true;
      return false;
    }
    chunk = std::move(unpacked_.front());
    unpacked_.pop_front();
  }
  if (pos_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  std::memcpy(buffer_.get() + end_, chunk.bytes.get(), chunk.size);
  end_ += chunk.size;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    free_.push_back(std::move(chunk));
  }
  changed_.notify_all();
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
