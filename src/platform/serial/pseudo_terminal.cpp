#include "platform/serial/pseudo_terminal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/ending_signals.h"

namespace pal {
namespace {

// The links to remove when a signal ends the program, in buffers the signal handler may
// read (it may not touch a string): one for the receiver's and a few outputs'.
constexpr int LINKS_KEPT = 8;
char links_for_signal[LINKS_KEPT][4096];

void remove_links_on_signal() {
  for (const char* link : links_for_signal)
    if (link[0]) ::unlink(link);
}

void keep_link_for_signal(const std::string& link) {
  static bool handler_added = false;
  for (char* slot : links_for_signal) {
    if (slot[0] || link.size() >= sizeof links_for_signal[0]) continue;
    std::memcpy(slot, link.c_str(), link.size() + 1);
    if (!handler_added) at_ending_signal(remove_links_on_signal);
    handler_added = true;
    return;
  }
}

void forget_link_for_signal(const std::string& link) {
  for (char* slot : links_for_signal)
    if (link == slot) slot[0] = '\0';
}

}  // namespace

bool open_pseudo_terminal(const std::string& link_path, PseudoTerminal& made, std::string& error) {
  made = PseudoTerminal{};
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    error = std::string("cannot make a pseudo-terminal: ") + std::strerror(errno);
    if (master >= 0) ::close(master);
    return false;
  }
  const char* name = ::ptsname(master);
  const std::string path = name ? name : "";
  const int slave = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    ::close(master);
    return false;
  }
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
        return false;
      }
      ::unlink(link_path.c_str());
    }
    if (::symlink(path.c_str(), link_path.c_str()) != 0) {
      error = "cannot link " + link_path + " to " + path + ": " + std::strerror(errno);
      ::close(slave);
      ::close(master);
      return false;
    }
    keep_link_for_signal(link_path);
  }
  made = {master, slave, path, link_path};
  return true;
}

void close_pseudo_terminal(PseudoTerminal& pty) {
  if (pty.master >= 0) ::close(pty.master);
  if (pty.slave >= 0) ::close(pty.slave);
  if (!pty.link.empty()) {
    ::unlink(pty.link.c_str());
    forget_link_for_signal(pty.link);
  }
  pty = PseudoTerminal{};
}

}  // namespace pal
