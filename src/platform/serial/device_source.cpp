#include "platform/serial/device_source.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace pal {
namespace {

struct SpeedCode {
  int bps;
  speed_t code;
};
constexpr SpeedCode SPEEDS[] = {{300, B300},       {600, B600},       {1200, B1200},
                                {2400, B2400},     {4800, B4800},     {9600, B9600},
                                {19200, B19200},   {38400, B38400},   {57600, B57600},
                                {115200, B115200}, {230400, B230400}};


class DeviceSource : public FdSource {
 public:
  DeviceSource(std::string path, int fixed_bps) : path_(std::move(path)), fixed_bps_(fixed_bps) {}

  std::string name() const override { return path_; }
  // Opening a port has no effect on the receiver, so it is opened at once to tell what
  // is wrong with it (missing, busy, not permitted) before the front-end starts.
  bool opens_at_start() const override { return true; }

  bool open() override {
    close();
    mark_state_ = 0;
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      problem_ = failure("", errno);
      // Serial ports belong to the dialout group on Debian.
      if (errno == EACCES) problem_ += "; the user must be in the dialout group (sudo adduser $USER dialout, then log in again)";
      return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      problem_ = errno == EWOULDBLOCK ? name() + ": busy, another program has it open"
                                      : failure("", errno);
      ::close(fd);
      return false;
    }
    // A file or a folder opens and reads as well, all at once and without end: a capture
    // given without "file:" would flood the port again at every start.
    struct stat kind{};
    if (::fstat(fd, &kind) == 0 && (S_ISREG(kind.st_mode) || S_ISDIR(kind.st_mode))) {
      problem_ = name() + ": not a serial port (a capture is played with file:" + path_ + ")";
      ::close(fd);
      return false;
    }
    fd_ = fd;
    problem_.clear();
    program_line();
    return true;
  }

  void apply(const LineSettings& settings) override {
    settings_ = settings;
    if (fd_ >= 0) program_line();
  }

  void start_reception(std::int64_t now_ms) override {
    if (fd_ >= 0 && is_terminal_) ::tcflush(fd_, TCIFLUSH);
    mark_state_ = 0;
    FdSource::start_reception(now_ms);
  }

 protected:
  // A raw terminal read with VMIN and VTIME 0 returns 0 bytes both when nothing has come
  // and when the line hung up (device unplugged), so an idle receiver would look gone:
  // the descriptor's state tells the two apart.
  bool ready_to_read() override {
    if (!is_terminal_) return true;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 0) < 0) return false;
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
      went_away(name() + ": disconnected");
      return false;
    }
    return (p.revents & POLLIN) != 0;
  }

  // With PARMRK a byte received with a parity or framing error comes as FFh 00h byte, a
  // break as FFh 00h 00h, and a genuine FFh as FFh FFh.
  std::size_t translate(const std::uint8_t* raw, std::size_t count, ReceivedByte* out) override {
    if (!is_terminal_) return FdSource::translate(raw, count, out);
    std::size_t n = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t b = raw[i];
      switch (mark_state_) {
        case 0:
          if (b == 0xFF)
            mark_state_ = 1;
          else
            out[n++] = {b, 0};
          break;
        case 1:
          if (b == 0x00) {
            mark_state_ = 2;
          } else {
            out[n++] = {0xFF, 0};
            mark_state_ = 0;
            if (b != 0xFF) out[n++] = {b, 0};
          }
          break;
        default: {
          const std::uint8_t error = b == 0 ? uart_reg::LSR_BREAK
                                     : settings_.parity == Parity::none ? uart_reg::LSR_FRAMING
                                                                        : uart_reg::LSR_PARITY;
          out[n++] = {b, error};
          mark_state_ = 0;
          break;
        }
      }
    }
    return n;
  }

 private:
  void program_line() {
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) {
      // Not a terminal (a FIFO, say): read as it stands.
      is_terminal_ = false;
      return;
    }
    is_terminal_ = true;
    ::cfmakeraw(&t);
    t.c_iflag |= INPCK | PARMRK;
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
    static constexpr tcflag_t SIZES[] = {CS5, CS6, CS7, CS8};
    const int bits = settings_.data_bits < 5 ? 5 : settings_.data_bits > 8 ? 8 : settings_.data_bits;
    t.c_cflag |= SIZES[bits - 5];
    if (settings_.stop_bits == 2) t.c_cflag |= CSTOPB;
    switch (settings_.parity) {
      case Parity::none: break;
      case Parity::odd: t.c_cflag |= PARENB | PARODD; break;
      case Parity::even: t.c_cflag |= PARENB; break;
      case Parity::mark: t.c_cflag |= PARENB | PARODD | CMSPAR; break;
      case Parity::space: t.c_cflag |= PARENB | CMSPAR; break;
    }
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    const speed_t speed = device_speed_code(fixed_bps_ ? fixed_bps_ : settings_.bits_per_second);
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    if (::tcsetattr(fd_, TCSANOW, &t) != 0) problem_ = failure("line settings", errno);
  }

  std::string path_;
  int fixed_bps_;
  LineSettings settings_{4800, 8, 1, Parity::none};
  bool is_terminal_ = false;
  int mark_state_ = 0;
};

}  // namespace

speed_t device_speed_code(int bps) {
  speed_t code = B300;
  for (const SpeedCode& s : SPEEDS)
    if (s.bps <= bps) code = s.code;
  return code;
}

bool device_speed_supported(int bps) {
  for (const SpeedCode& s : SPEEDS)
    if (s.bps == bps) return true;
  return false;
}

std::unique_ptr<ReceiverSource> make_device_source(const std::string& path, int fixed_bps) {
  return std::make_unique<DeviceSource>(path, fixed_bps);
}

}  // namespace pal
