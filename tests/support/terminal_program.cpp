#include "support/terminal_program.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

TerminalProgram start_on_terminal(const std::string& program, const char* term,
                                  const std::vector<std::string>& arguments, const winsize* size) {
  // Everything the child needs is made before the fork: it only execs.
  const std::string path = std::string(std::getenv("CRV_BIN_DIR")) + "/" + program;
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  TerminalProgram started;
  started.pid = ::forkpty(&started.terminal, nullptr, nullptr, size);
  if (started.pid == 0) {
    ::setenv("TERM", term, 1);
    ::execv(path.c_str(), argv.data());
    ::_exit(127);
  }
  return started;
}

bool read_terminal_until(int terminal, const std::string& wanted, std::size_t from, int ms, std::string& shown) {
  char buffer[4096];
  const auto appeared = [&] { return !wanted.empty() && shown.find(wanted, from) != std::string::npos; };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!appeared() && std::chrono::steady_clock::now() < deadline) {
    pollfd poll_for{terminal, POLLIN, 0};
    if (::poll(&poll_for, 1, 20) <= 0) continue;
    const ssize_t got = ::read(terminal, buffer, sizeof buffer);
    if (got <= 0) break;
    shown.append(buffer, static_cast<std::size_t>(got));
  }
  return appeared();
}

::testing::AssertionResult told_once_after_the_screen(const std::string& shown, const std::string& notice) {
  const std::size_t at = shown.find(notice);
  if (at == std::string::npos) return ::testing::AssertionFailure() << "never told: " << notice << "\n" << shown;
  if (shown.find(notice, at + 1) != std::string::npos) return ::testing::AssertionFailure() << "told more than once";
  const std::size_t screen_left = shown.rfind("\x1b[?1049l");
  if (screen_left == std::string::npos || screen_left > at)
    return ::testing::AssertionFailure() << "told before the screen was given back:\n" << shown;
  return ::testing::AssertionSuccess();
}
