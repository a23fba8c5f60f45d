#include "platform/serial/pty_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/ending_signals.h"
#include "platform/serial/fd_source.h"

namespace pal {
namespace {

// The link of the pseudo-terminal, for the signal handler, which may not touch a string.
char link_for_signal[4096];

void remove_link_on_signal() {
  if (link_for_signal[0]) ::unlink(link_for_signal);
}

class PtySource : public FdSource {
 public:
  PtySource(int master, int slave, std::string path, std::string link)
      : slave_(slave), path_(std::move(path)), link_(std::move(link)) {
    fd_ = master;
  }
  ~PtySource() override {
    FdSource::close();
    if (slave_ >= 0) ::close(slave_);
    if (!link_.empty()) {
      ::unlink(link_.c_str());
      link_for_signal[0] = '\0';
    }
  }

  std::string name() const override { return path_; }
  // The pseudo-terminal lives as long as the program; only a failure closes it.
  bool open() override { return fd_ >= 0; }
  void close() override {}

 private:
  int slave_;
  std::string path_;
  std::string link_;
};

}  // namespace

std::unique_ptr<ReceiverSource> make_pty_source(const std::string& link_path, std::string& error) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    error = std::string("cannot make a pseudo-terminal: ") + std::strerror(errno);
    if (master >= 0) ::close(master);
    return nullptr;
  }
  const char* name = ::ptsname(master);
  const std::string path = name ? name : "";
  const int slave = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    ::close(master);
    return nullptr;
  }
  // Raw, so that carriage returns and every other byte arrive as written.
  termios t{};
  if (::tcgetattr(slave, &t) == 0) {
    ::cfmakeraw(&t);
    ::tcsetattr(slave, TCSANOW, &t);
  }
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  if (!link_path.empty()) {
    // Only a link left by an earlier run is replaced; any other file is never removed.
    struct stat existing{};
    if (::lstat(link_path.c_str(), &existing) == 0) {
      if (!S_ISLNK(existing.st_mode)) {
        error = link_path + " exists and is not a link";
        ::close(slave);
        ::close(master);
        return nullptr;
      }
      ::unlink(link_path.c_str());
    }
    if (::symlink(path.c_str(), link_path.c_str()) != 0) {
      error = "cannot link " + link_path + " to " + path + ": " + std::strerror(errno);
      ::close(slave);
      ::close(master);
      return nullptr;
    }
  }
  if (!link_path.empty() && link_path.size() < sizeof link_for_signal) {
    std::memcpy(link_for_signal, link_path.c_str(), link_path.size() + 1);
    at_ending_signal(remove_link_on_signal);
  }
  return std::make_unique<PtySource>(master, slave, path, link_path);
}

}  // namespace pal
