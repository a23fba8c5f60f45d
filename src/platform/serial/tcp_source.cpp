#include "platform/serial/tcp_source.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/serial/fd_source.h"

namespace pal {
namespace {

class TcpSource : public FdSource {
 public:
  TcpSource(std::string host, std::string port, std::string kind)
      : host_(std::move(host)), port_(std::move(port)), kind_(std::move(kind)) {}

  std::string name() const override { return kind_ + ":" + host_ + ":" + port_; }

  bool open() override {
    close();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int lookup = ::getaddrinfo(host_.c_str(), port_.c_str(), &hints, &found);
    if (lookup != 0) {
      problem_ = name() + ": " + ::gai_strerror(lookup);
      return false;
    }
    int last_error = ECONNREFUSED;
    for (addrinfo* a = found; a; a = a->ai_next) {
      const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
      if (fd < 0) {
        last_error = errno;
        continue;
      }
      if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0 || errno == EINPROGRESS) {
        fd_ = fd;
        connecting_ = true;
        break;
      }
      last_error = errno;
      ::close(fd);
    }
    ::freeaddrinfo(found);
    if (fd_ < 0) {
      problem_ = failure("", last_error);
      return false;
    }
    // Said while the connection is being made, so that a server that never answers (a
    // host that is down, a port behind a firewall) is told too.
    problem_ = connecting_ ? name() + ": no answer yet" : std::string();
    return true;
  }

 bool waits_writable() const override { return connecting_; }

 protected:
  // The connection is made in the background; it is ready when the socket is writable.
  bool ready_to_read() override {
    if (!connecting_) return true;
    pollfd p{fd_, POLLOUT, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
    int error = 0;
    socklen_t length = sizeof error;
    ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length);
    if (error != 0) {
      went_away(failure("", error));
      return false;
    }
    connecting_ = false;
    problem_.clear();
    return connected();
  }

  // The connection was just made; false when the source cannot go on.
  virtual bool connected() { return true; }

  bool connecting_ = false;

 private:
  std::string host_;
  std::string port_;
  std::string kind_;
};

class GpsdSource : public TcpSource {
 public:
  using TcpSource::TcpSource;

  bool open() override {
    in_report_ = false;
    at_line_start_ = true;
    report_.clear();
    return TcpSource::open();
  }

 protected:
  bool connected() override {
    // "nmea" passes the sentences of an NMEA receiver through as they came, and turns the
    // reports of a receiver that gpsd drives in its binary protocol (u-blox, SiRF) into
    // sentences; "raw" would hand those over as hex dumps, which no interface reads.
    static constexpr char WATCH[] = "?WATCH={\"enable\":true,\"nmea\":true}\n";
    const ssize_t sent = ::send(fd_, WATCH, sizeof WATCH - 1, MSG_NOSIGNAL);
    if (sent != static_cast<ssize_t>(sizeof WATCH - 1)) {
      went_away(failure("watch request", sent < 0 ? errno : EIO));
      return false;
    }
    // Said until a sentence comes, so that a daemon without a receiver, or with one that
    // sends nothing, is told on the waiting screen as a source that cannot be opened is.
    problem_ = name() + NO_SENTENCES;
    return true;
  }

  std::size_t translate(const std::uint8_t* raw, std::size_t count, ReceivedByte* out) override {
    std::size_t n = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t b = raw[i];
      if (at_line_start_ && b == '{') in_report_ = true;
      if (in_report_ && report_.size() < MOST_REPORT_CHARS) report_ += static_cast<char>(b);
      if (!in_report_) out[n++] = {b, 0};
      at_line_start_ = b == '\n';
      if (b == '\n' && in_report_) {
        in_report_ = false;
        read_report();
      }
    }
    if (n > 0) problem_.clear();  // a sentence is coming
    return n;
  }

 private:
  static constexpr const char* NO_SENTENCES = ": connected, no sentences from the receiver yet";
  static constexpr std::size_t MOST_REPORT_CHARS = 256;  // the class and the start of a report

  // The daemon's list of receivers says when it has none.
  void read_report() {
    if (report_.find("\"class\":\"DEVICES\"") != std::string::npos &&
        report_.find("\"devices\":[]") != std::string::npos)
      problem_ = name() + ": connected, gpsd has no receiver";
    report_.clear();
  }

  bool in_report_ = false;
  bool at_line_start_ = true;
  std::string report_;  // the report being read
};

}  // namespace

std::unique_ptr<ReceiverSource> make_tcp_source(const std::string& host, const std::string& port) {
  return std::make_unique<TcpSource>(host, port, "tcp");
}

std::unique_ptr<ReceiverSource> make_gpsd_source(const std::string& host, const std::string& port) {
  return std::make_unique<GpsdSource>(host, port, "gpsd");
}

}  // namespace pal
