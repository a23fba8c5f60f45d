#include "platform/serial/file_source.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace pal {
namespace {

class FileSource : public ReceiverSource {
 public:
  explicit FileSource(std::string path) : path_(std::move(path)) {}

  std::string name() const override { return "file:" + path_; }
  std::string problem() const override { return problem_; }
  bool is_open() const override { return open_; }
  void close() override { open_ = false; }

  bool open() override {
    open_ = false;
    // A capture is a receiver's past: once it has played to its end the receiver is gone,
    // and playing it again would send the aircraft back to where the capture began.
    if (ended_) {
      problem_ = name() + ": the capture has ended";
      return false;
    }
    std::FILE* file = std::fopen(path_.c_str(), "rb");
    if (!file) {
      problem_ = name() + ": " + std::strerror(errno);
      return false;
    }
    bytes_.clear();
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
      bytes_.insert(bytes_.end(), block, block + got);
      if (bytes_.size() > static_cast<std::size_t>(CAPTURE_MAX_BYTES)) break;
    }
    std::fclose(file);
    if (bytes_.size() > static_cast<std::size_t>(CAPTURE_MAX_BYTES)) {
      problem_ = name() + ": larger than a capture may be";
      bytes_.clear();
      return false;
    }
    if (bytes_.empty()) {
      problem_ = name() + ": empty";
      return false;
    }
    problem_.clear();
    open_ = true;
    playing_ = false;
    next_ = 0;
    return true;
  }

  void apply(const LineSettings& settings) override {
    const int rate = settings.bytes_per_second() > 0 ? settings.bytes_per_second() : 1;
    if (rate == bytes_per_second_) return;
    // Bytes from the last moment seen on come at the new speed.
    if (playing_) {
      anchor_byte_ = due(last_ms_);
      anchor_ms_ = last_ms_;
    }
    bytes_per_second_ = rate;
  }

  void start_reception(std::int64_t now_ms) override {
    if (!open_) return;
    last_ms_ = now_ms;
    if (!playing_) {
      playing_ = true;
      anchor_ms_ = now_ms;
      anchor_byte_ = 0;
      return;
    }
    // The capture played on while nobody listened.
    next_ = due(now_ms);
    if (next_ >= bytes_.size()) end_of_capture();
  }

  std::size_t read(std::int64_t now_ms, ReceivedByte* out, std::size_t max) override {
    if (!open_ || !playing_) return 0;
    last_ms_ = now_ms;
    const std::size_t end = due(now_ms);
    std::size_t n = 0;
    while (next_ < end && n < max) out[n++] = {bytes_[next_++], 0};
    if (next_ >= bytes_.size()) end_of_capture();
    return n;
  }

  std::int64_t next_arrival_ms(std::int64_t now_ms) const override {
    if (!open_ || !playing_ || next_ >= bytes_.size()) return -1;
    // The end of the line under way; a line without an end wakes after a few of the
    // receive ring's bytes, as a sentence's longest does.
    const auto search_end = bytes_.begin() + static_cast<long>(std::min(bytes_.size(), next_ + LONGEST_LINE_BYTES));
    const auto line_end = std::find(bytes_.begin() + static_cast<long>(next_), search_end, '\n');
    const std::size_t last = line_end == search_end ? static_cast<std::size_t>(search_end - bytes_.begin()) - 1
                                                    : static_cast<std::size_t>(line_end - bytes_.begin());
    // The first moment at which due() covers byte `last`.
    if (last < anchor_byte_) return now_ms;
    const std::int64_t bytes = static_cast<std::int64_t>(last + 1 - anchor_byte_);
    const std::int64_t arrival = anchor_ms_ + (bytes * 1000 + bytes_per_second_ - 1) / bytes_per_second_;
    return std::max(arrival, now_ms);
  }

 private:
  // More than the longest sentence a receiver sends (82 characters).
  static constexpr std::size_t LONGEST_LINE_BYTES = 128;

  void end_of_capture() {
    open_ = false;
    ended_ = true;
    problem_ = name() + ": the capture has ended";
  }

  // The index one past the last byte that has arrived by now_ms.
  std::size_t due(std::int64_t now_ms) const {
    const std::int64_t elapsed = now_ms > anchor_ms_ ? now_ms - anchor_ms_ : 0;
    const std::size_t played = anchor_byte_ + static_cast<std::size_t>(elapsed * bytes_per_second_ / 1000);
    return played < bytes_.size() ? played : bytes_.size();
  }

  std::string path_;
  std::string problem_;
  std::vector<std::uint8_t> bytes_;
  bool open_ = false;
  bool ended_ = false;
  bool playing_ = false;
  int bytes_per_second_ = 480;
  std::int64_t anchor_ms_ = 0;
  std::int64_t last_ms_ = 0;
  std::size_t anchor_byte_ = 0;
  std::size_t next_ = 0;
};

}  // namespace

std::unique_ptr<ReceiverSource> make_file_source(const std::string& path) {
  return std::make_unique<FileSource>(path);
}

}  // namespace pal
