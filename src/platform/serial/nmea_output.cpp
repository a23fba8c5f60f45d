#include "platform/serial/nmea_output.h"

#include <fcntl.h>
#include <netdb.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/profile.h"
#include "platform/program_exit.h"
#include "platform/serial/device_source.h"
#include "platform/serial/pseudo_terminal.h"
#include "platform/serial/source_spec.h"

namespace pal {
namespace {

std::string failure(const std::string& name, int error_number) { return name + ": " + std::strerror(error_number); }

// A descriptor written as a stream (a serial port, a pseudo-terminal). A line the
// descriptor took only part of is finished before anything else is written, so that a
// reader never sees a sentence cut; while that rest cannot be written, new lines are
// dropped.
class StreamOutput : public NmeaOutput {
 public:
  ~StreamOutput() override { close_fd(); }
  std::string problem() const override { return problem_; }

  bool write(const std::string& line) override {
    if (fd_ < 0 && !reopen()) return false;
    if (!rest_.empty()) {
      if (!write_some(rest_)) return false;
      if (!rest_.empty()) {
        problem_ = name() + ": not read";
        return false;
      }
    }
    std::string text = line;
    if (!write_some(text)) return false;
    rest_ = text;
    return true;
  }

 protected:
  // Opens the descriptor again after it went away; false when it cannot be.
  virtual bool reopen() { return false; }

  // Writes what it can of `text` and leaves the rest in it; false when nothing could be
  // written (problem_ says why).
  bool write_some(std::string& text) {
    const ssize_t n = ::write(fd_, text.data(), text.size());
    if (n > 0) {
      text.erase(0, static_cast<std::size_t>(n));
      return true;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      problem_ = name() + ": not read";
      return false;
    }
    problem_ = n < 0 ? failure(name(), errno) : name() + ": closed";
    close_fd();
    return false;
  }

  void close_fd() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    rest_.clear();
  }

  int fd_ = -1;
  std::string rest_;
  std::string problem_;
};

class DeviceOutput : public StreamOutput {
 public:
  DeviceOutput(std::string path, int bps) : path_(std::move(path)), bps_(bps) {
    // A named pipe whose reader has gone would end the program at the next write; the
    // write fails instead (EPIPE), and the sentence is dropped like any other.
    ::signal(SIGPIPE, SIG_IGN);
    reopen();
  }
  std::string name() const override { return path_; }

 protected:
  bool reopen() override {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      problem_ = failure(path_, errno);
      return false;
    }
    struct stat kind{};
    if (::fstat(fd, &kind) == 0 && (S_ISREG(kind.st_mode) || S_ISDIR(kind.st_mode))) {
      problem_ = path_ + ": not a serial port";
      ::close(fd);
      return false;
    }
    termios t{};
    if (::tcgetattr(fd, &t) == 0) {
      ::cfmakeraw(&t);
      t.c_cflag |= CLOCAL;
      t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
      ::cfsetospeed(&t, device_speed_code(bps_));
      ::cfsetispeed(&t, device_speed_code(bps_));
      ::tcsetattr(fd, TCSANOW, &t);
    }
    fd_ = fd;
    problem_.clear();
    return true;
  }

 private:
  std::string path_;
  int bps_;
};

class PtyOutput : public StreamOutput {
 public:
  explicit PtyOutput(const PseudoTerminal& pty) : pty_(pty) { fd_ = pty.master; }
  ~PtyOutput() override {
    // The master is the descriptor written; the pseudo-terminal closes it, unless a
    // failed write has closed it already.
    if (fd_ < 0) pty_.master = -1;
    fd_ = -1;
    close_pseudo_terminal(pty_);
  }
  std::string name() const override { return pty_.path; }

  bool write(const std::string& line) override {
    // What a reader writes (a daemon's probes) is not for us.
    char discard[256];
    while (fd_ >= 0 && ::read(fd_, discard, sizeof discard) > 0) {
    }
    return StreamOutput::write(line);
  }

 private:
  PseudoTerminal pty_;
};

std::unique_ptr<NmeaOutput> make_pty_output(const std::string& link_path, std::string& error) {
  PseudoTerminal pty;
  if (!open_pseudo_terminal(link_path, pty, error)) return nullptr;
  return std::make_unique<PtyOutput>(pty);
}

class UdpOutput : public NmeaOutput {
 public:
  UdpOutput(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  ~UdpOutput() override { ::close(fd_); }
  std::string name() const override { return name_; }
  std::string problem() const override { return problem_; }

  bool write(const std::string& line) override {
    if (::send(fd_, line.data(), line.size(), MSG_DONTWAIT | MSG_NOSIGNAL) == static_cast<ssize_t>(line.size()))
      return true;
    problem_ = errno == ECONNREFUSED ? name_ + ": nobody listens" : failure(name_, errno);
    return false;
  }

 private:
  int fd_;
  std::string name_;
  std::string problem_;
};

std::unique_ptr<NmeaOutput> make_udp_output(const std::string& host, const std::string& port, std::string& error) {
  const std::string name = "udp:" + host + ":" + port;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const int lookup = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
  if (lookup != 0) {
    error = name + ": " + ::gai_strerror(lookup);
    return nullptr;
  }
  int fd = -1, last_error = EADDRNOTAVAIL;
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      last_error = errno;
      continue;
    }
    // Broadcast addresses too (a tablet anywhere on the network).
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &yes, sizeof yes);
    if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
      last_error = errno;
      ::close(fd);
      fd = -1;
    }
  }
  ::freeaddrinfo(found);
  if (fd < 0) {
    error = failure(name, last_error);
    return nullptr;
  }
  return std::make_unique<UdpOutput>(fd, name);
}

struct KeptOutput {
  std::unique_ptr<NmeaOutput> output;
  NmeaOutputCount count;
  bool told;
  std::string first_problem;  // why the first sentence was dropped
};

std::vector<KeptOutput>& kept() {
  static std::vector<KeptOutput> outputs;
  return outputs;
}

// The first drop of each output is said at once where standard error is free (a headless
// run, a script); a pilot's terminal or window hears of it with the count at exit.
void tell_first_drop(const NmeaOutput& output) {
  if (is_pilot_present()) return;
  std::fputs(nmea_output_trouble(output).c_str(), stderr);
  std::fflush(stderr);
}

std::string drop_counts() {
  std::string text;
  for (const KeptOutput& k : kept())
    if (k.count.dropped > 0)
      text += std::string(machine().program) + ": NMEA output " + k.first_problem + "; " +
              std::to_string(k.count.dropped) + " of " + std::to_string(k.count.dropped + k.count.written) +
              " sentences dropped\n";
  return text;
}

}  // namespace

std::unique_ptr<NmeaOutput> make_nmea_output(const std::string& spec, std::string& error) {
  error.clear();
  if (spec.empty()) {
    error = "--nmea-out needs an output";
    return nullptr;
  }
  if (names_pty(spec)) {
    return make_pty_output(spec.size() > 4 ? absolute_path(spec.substr(4)) : std::string(), error);
  }
  if (spec.starts_with("udp:")) {
    std::string host, port;
    if (!split_udp_spec(spec.substr(4), host, port)) {
      error = "--nmea-out udp: needs [HOST:]PORT, a port from 1 to 65535";
      return nullptr;
    }
    return make_udp_output(host, port, error);
  }
  std::string path;
  int bps = 0;
  if (!split_device_spec(spec, "--nmea-out", path, bps, error)) return nullptr;
  return std::make_unique<DeviceOutput>(path, bps ? bps : NMEA_OUTPUT_DEFAULT_BPS);
}

NmeaOutput* add_nmea_output(const std::string& spec, std::string& error) {
  std::unique_ptr<NmeaOutput> output = make_nmea_output(spec, error);
  if (!output) return nullptr;
  static bool counts_told = false;
  if (!counts_told) tell_at_exit(drop_counts);
  counts_told = true;
  // A problem it has from the start (a device not there) is told by the caller, once.
  const bool told = !output->problem().empty();
  kept().push_back({std::move(output), {0, 0}, told, ""});
  return kept().back().output.get();
}

std::string nmea_output_trouble(const NmeaOutput& output) {
  return std::string(machine().program) + ": NMEA output " + output.problem() +
         "; sentences it cannot take are dropped\n";
}

bool nmea_outputs_present() { return !kept().empty(); }

void nmea_outputs_write(const std::vector<std::string>& lines) {
  for (KeptOutput& k : kept()) {
    for (const std::string& line : lines) {
      if (k.output->write(line)) {
        ++k.count.written;
        continue;
      }
      ++k.count.dropped;
      if (k.first_problem.empty()) k.first_problem = k.output->problem();
      if (!k.told) {
        k.told = true;
        tell_first_drop(*k.output);
      }
    }
  }
}

NmeaOutputCount nmea_output_count(std::size_t output) {
  return output < kept().size() ? kept()[output].count : NmeaOutputCount{0, 0};
}

void clear_nmea_outputs() { kept().clear(); }

}  // namespace pal
