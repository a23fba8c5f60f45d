#include "platform/serial/fd_source.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pal {

FdSource::~FdSource() { FdSource::close(); }

void FdSource::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void FdSource::went_away(const std::string& why) {
  close();
  problem_ = why;
}

std::string FdSource::failure(const char* what, int error_number) const {
  std::string text = name();
  if (what && *what) text += std::string(" ") + what;
  return text + ": " + std::strerror(error_number);
}

std::size_t FdSource::translate(const std::uint8_t* raw, std::size_t count, ReceivedByte* out) {
  for (std::size_t i = 0; i < count; ++i) out[i] = {raw[i], 0};
  return count;
}

void FdSource::start_reception(std::int64_t) {
  // What came while the port was not listening is lost, as on the chip. Bounded, so that
  // a source that never pauses cannot hold the start.
  ReceivedByte dropped[513];
  for (int round = 0; round < 128 && fd_ >= 0 && ready_to_read(); ++round) {
    std::uint8_t raw[512];
    const ssize_t got = ::read(fd_, raw, sizeof raw);
    if (got <= 0) break;
    translate(raw, static_cast<std::size_t>(got), dropped);
  }
}

std::size_t FdSource::read(std::int64_t, ReceivedByte* out, std::size_t max) {
  if (fd_ < 0 || max < 2 || !ready_to_read()) return 0;
  std::uint8_t raw[512];
  // One entry is kept free for a byte that translate() held back from the last read.
  const std::size_t want = max - 1 < sizeof raw ? max - 1 : sizeof raw;
  const ssize_t got = ::read(fd_, raw, want);
  if (got > 0) return translate(raw, static_cast<std::size_t>(got), out);
  if (got == 0) {
    went_away(name() + ": closed");
  } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
    went_away(failure("", errno));
  }
  return 0;
}

}  // namespace pal
