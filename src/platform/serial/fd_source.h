// What the real-time sources share: a non-blocking descriptor, read as the bytes come.
// A descriptor that reaches its end or fails closes the source ("went away").
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/serial/receiver_source.h"

namespace pal {

class FdSource : public ReceiverSource {
 public:
  ~FdSource() override;
  bool is_open() const override { return fd_ >= 0; }
  void close() override;
  void start_reception(std::int64_t now_ms) override;
  std::size_t read(std::int64_t now_ms, ReceivedByte* out, std::size_t max) override;
  int wait_fd() const override { return fd_; }
  std::string problem() const override { return problem_; }

 protected:
  // Turns bytes read from the descriptor into received bytes (at most `count` + 1:
  // a byte held back from the call before may come out with the first);
  // the default passes them through as good bytes. State may carry across calls.
  virtual std::size_t translate(const std::uint8_t* raw, std::size_t count, ReceivedByte* out);
  // Called before each read while the descriptor is open; false when it cannot be read
  // yet (a connection still being made) or went away.
  virtual bool ready_to_read() { return true; }
  // Closes the descriptor and says why, in plain words.
  void went_away(const std::string& why);
  // "NAME: the C library's words for errno".
  std::string failure(const char* what, int error_number) const;

  int fd_ = -1;
  std::string problem_;
};

}  // namespace pal
