// A receiver that is wrong is told at once: a port that cannot be opened on standard
// error before the front-end starts and on the waiting screen within the first second;
// a pseudo-terminal's link is removed however the program ends; a terminal that cannot
// show the screen is refused in words, its name shown as plain characters.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/program_run.h"
#include "support/terminal_program.h"

namespace {

namespace fs = std::filesystem;

class ReceiverStart : public ::testing::Test {
 protected:
  void SetUp() override { write_empty_database(card.path()); }
  TempDir card, program_dir;
};

TEST_F(ReceiverStart, APortThatCannotBeOpenedIsToldAtOnce) {
  const std::string device = (card / "ttyUSB9").string();
  // GPS-1 chosen, the verification screen opened, one second let pass.
  const ProgramRun run = run_program("crvpc", "{Enter}{Enter}nSN1{Esc}ON{wait 1}{snap}{Esc}{Esc}{Esc}{Enter}",
                                     card.path(), program_dir.path(), {"--serial", device});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "crvpc: receiver " + device + ": No such file or directory\n");
  ASSERT_GE(run.snaps.size(), 2u);
  const Snap& waiting = run.snaps.front();
  EXPECT_TRUE(waiting.contains("WAITING FOR NAV")) << run.transcript;
  EXPECT_TRUE(waiting.contains("No such file or directory")) << run.transcript;
}

TEST_F(ReceiverStart, APortThePilotMayNotOpenNamesTheDialoutGroup) {
  // A file no one may read, root included, stands for a serial port of the dialout group.
  const std::string device = "/proc/sys/vm/compact_memory";
  if (::access(device.c_str(), F_OK) != 0 || ::access(device.c_str(), R_OK) == 0) GTEST_SKIP() << device;
  const ProgramRun run = run_program("crvpc", "{Enter}{Enter}nSN1{Esc}ON{wait 1}{snap}{Esc}{Esc}{Esc}{Enter}",
                                     card.path(), program_dir.path(), {"--serial", device});
  EXPECT_NE(run.errors.find(device + ": Permission denied; the user must be in the dialout group"), std::string::npos)
      << run.errors;
  ASSERT_GE(run.snaps.size(), 2u);
  EXPECT_TRUE(run.snaps.front().contains("dialout")) << run.transcript;
}

// Starts crvpc with `args` and a key script on a pipe that stays open; the pipe's writing
// end is returned in `keys`.
pid_t start_program(const std::vector<std::string>& args, int& keys) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipe_ends[0], STDIN_FILENO);
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    std::vector<char*> argv;
    std::string program = std::string(std::getenv("CRV_BIN_DIR")) + "/crvpc";
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(pipe_ends[0]);
  keys = pipe_ends[1];
  return child;
}

bool wait_for(const std::function<bool()>& done) {
  for (int i = 0; i < 500; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST_F(ReceiverStart, ThePseudoTerminalLinkGoesOnEveryWayOut) {
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP, SIGABRT, 0}) {
    const fs::path link = card / "gps";
    int keys = -1;
    const pid_t child = start_program({"--frontend", "headless", "--keys", "-", "--dir", card.path().string(),
                                       "--program-dir", program_dir.path().string(), "--serial",
                                       "pty:" + link.string(), "--linger", "0"},
                                      keys);
    ASSERT_GT(child, 0);
    ASSERT_TRUE(wait_for([&] { return fs::is_symlink(link); })) << "no link made";
    if (signal_number) ::kill(child, signal_number);
    ::close(keys);  // without a signal: the script ends, and with it the run
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(fs::is_symlink(link)) << "signal " << signal_number;
    if (signal_number == SIGABRT) {
      // A crash goes on as a crash once the link is gone.
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT);
      continue;
    }
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << signal_number;
    EXPECT_EQ(WEXITSTATUS(status), signal_number ? 128 + signal_number : 3);
  }
}

TEST_F(ReceiverStart, ATerminalThatCannotPlaceTheCursorIsRefused) {
  for (const char* term : {"dumb", "no-such-terminal"}) {
    const auto [child, terminal] = start_on_terminal("crvpc", term, {"--dir", card.path().string()});
    ASSERT_GE(child, 0);
    std::string shown;
    char buffer[512];
    for (ssize_t got; (got = ::read(terminal, buffer, sizeof buffer)) > 0;) shown.append(buffer, static_cast<std::size_t>(got));
    ::close(terminal);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << term;
    EXPECT_NE(shown.find(std::string("crvpc: the terminal")), std::string::npos) << shown;
    EXPECT_NE(shown.find(std::string("TERM=") + term), std::string::npos) << shown;
    EXPECT_LT(shown.size(), 300u) << "more than the message was written: " << shown;
  }
  // A TERM holding control characters (a pasted escape sequence) is named with them
  // shown, none of them sent to the terminal.
  const auto [child, terminal] = start_on_terminal("crvpc", "xterm\x1b[2J\x1b]0;x\x07\\", {"--dir", card.path().string()});
  ASSERT_GE(child, 0);
  std::string shown;
  char buffer[512];
  for (ssize_t got; (got = ::read(terminal, buffer, sizeof buffer)) > 0;) shown.append(buffer, static_cast<std::size_t>(got));
  ::close(terminal);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
  EXPECT_NE(shown.find("TERM=xterm\\x1b[2J\\x1b]0;x\\x07\\x5c"), std::string::npos) << shown;
  for (const char c : shown) EXPECT_TRUE(c == '\r' || c == '\n' || static_cast<unsigned char>(c) >= 0x20) << shown;
}

}  // namespace
