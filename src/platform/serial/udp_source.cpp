#include "platform/serial/udp_source.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace pal {
namespace {

// The largest UDP payload; a datagram is always read whole.
constexpr std::size_t DATAGRAM_MAX_BYTES = 65536;
// Datagrams dropped at most when reception starts, so that a sender that never pauses
// cannot hold the start.
constexpr int DRAIN_MAX_DATAGRAMS = 4096;

class UdpSource : public ReceiverSource {
 public:
  UdpSource(std::string address, std::string port) : address_(std::move(address)), port_(std::move(port)) {}
  ~UdpSource() override {
    if (fd_ >= 0) ::close(fd_);
  }

  std::string name() const override { return "udp:" + address_ + ":" + port_; }
  std::string problem() const override { return problem_; }
  // Binding tells nobody anything, so it is done at once: a port in use is said before
  // the front-end starts.
  bool opens_at_start() const override { return true; }
  bool is_open() const override { return fd_ >= 0; }
  // The socket is kept for the whole run: a simulator sends to it whether or not the
  // port listens.
  void close() override {}
  int wait_fd() const override { return fd_; }

  bool open() override {
    if (fd_ >= 0) return true;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const int lookup = ::getaddrinfo(address_.c_str(), port_.c_str(), &hints, &found);
    if (lookup != 0) {
      problem_ = name() + ": " + ::gai_strerror(lookup);
      return false;
    }
    // IPv4 first: a simulator told "127.0.0.1" or a machine's address sends IPv4, and a
    // name like "localhost" may list ::1 first.
    std::vector<addrinfo*> order;
    for (addrinfo* a = found; a; a = a->ai_next)
      if (a->ai_family == AF_INET) order.push_back(a);
    for (addrinfo* a = found; a; a = a->ai_next)
      if (a->ai_family != AF_INET) order.push_back(a);
    int last_error = EADDRNOTAVAIL;
    for (addrinfo* a : order) {
      const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
      if (fd < 0) {
        last_error = errno;
        continue;
      }
      if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0) {
        fd_ = fd;
        break;
      }
      last_error = errno;
      ::close(fd);
    }
    ::freeaddrinfo(found);
    if (fd_ < 0) {
      problem_ = bind_failure(last_error);
      return false;
    }
    problem_ = name() + ": nothing received yet";
    return true;
  }

  void start_reception(std::int64_t) override {
    // What came while the port was not listening is lost, as on the chip.
    pending_.clear();
    next_ = 0;
    std::uint8_t scratch[512];
    for (int i = 0; i < DRAIN_MAX_DATAGRAMS && fd_ >= 0; ++i)
      if (::recv(fd_, scratch, sizeof scratch, MSG_TRUNC) < 0) break;
  }

  std::size_t read(std::int64_t, ReceivedByte* out, std::size_t max) override {
    std::size_t n = 0;
    while (n < max && fd_ >= 0) {
      if (next_ >= pending_.size() && !receive()) break;
      while (n < max && next_ < pending_.size()) out[n++] = {pending_[next_++], 0};
    }
    return n;
  }

 private:
  // The next datagram into pending_; false when none has come.
  bool receive() {
    pending_.resize(DATAGRAM_MAX_BYTES);
    next_ = 0;
    for (;;) {
      const ssize_t got = ::recv(fd_, pending_.data(), pending_.size(), 0);
      if (got > 0) {
        pending_.resize(static_cast<std::size_t>(got));
        problem_.clear();
        return true;
      }
      if (got == 0) continue;  // an empty datagram carries nothing
      if (errno == EINTR) continue;
      pending_.clear();
      return false;
    }
  }

  std::string bind_failure(int error) const {
    switch (error) {
      case EADDRINUSE: return name() + ": the port is in use (another program listens on it)";
      case EACCES: return name() + ": not permitted (ports below 1024 need privileges)";
      case EADDRNOTAVAIL: return name() + ": the address is not one of this machine's";
      default: return name() + ": " + std::strerror(error);
    }
  }

  std::string address_;
  std::string port_;
  std::string problem_;
  int fd_ = -1;
  std::vector<std::uint8_t> pending_;
  std::size_t next_ = 0;
};

}  // namespace

std::unique_ptr<ReceiverSource> make_udp_source(const std::string& address, const std::string& port) {
  return std::make_unique<UdpSource>(address, port);
}

}  // namespace pal
