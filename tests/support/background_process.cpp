#include "support/background_process.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

BackgroundProcess::BackgroundProcess(const std::vector<std::string>& args, const std::filesystem::path& output) {
  std::vector<std::string> words = args;
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::string path = std::string("PATH=/usr/sbin:/usr/bin:/bin:") + (std::getenv("PATH") ? std::getenv("PATH") : "");
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("PATH=", 0) != 0) env.push_back(*e);
  env.push_back(path.data());
  env.push_back(nullptr);
  const std::string output_path = output.string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  // posix_spawnp searches the PATH of the environment given.
  ::setenv("PATH", path.c_str() + 5, 1);
  if (posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(), env.data()) != 0) pid_ = 0;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
}

BackgroundProcess::~BackgroundProcess() { stop(); }

bool BackgroundProcess::running() {
  if (pid_ > 0 && !ended_ && ::waitpid(pid_, nullptr, WNOHANG) == pid_) ended_ = true;
  return pid_ > 0 && !ended_;
}

void BackgroundProcess::stop() {
  if (pid_ <= 0) return;
  if (ended_) {
    ::kill(-pid_, SIGKILL);  // whatever it started
    pid_ = 0;
    return;
  }
  ::kill(-pid_, SIGTERM);
  bool ended = false;
  for (int i = 0; i < 100 && !ended; ++i) {
    ended = ::waitpid(pid_, nullptr, WNOHANG) == pid_;
    if (!ended) ::usleep(50000);
  }
  if (!ended) {
    ::kill(-pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  pid_ = 0;
}

