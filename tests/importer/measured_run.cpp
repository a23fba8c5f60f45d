// measured_run LIMIT_MB PROGRAM ARGS...: runs the program with its address space limited
// to LIMIT_MB (none when 0), waits for it, prints its peak resident memory in KiB on
// standard output and exits with its status (128 + the signal when it was killed). The
// tests run the importer through it: a process forked from the test itself would count the
// test's own memory as its peak, a process forked from this small one does not.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const long limit_mb = std::atol(argv[1]);
  const pid_t pid = fork();
  if (pid == 0) {
    if (limit_mb > 0) {
      rlimit limit{};
      limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(limit_mb) << 20;
      setrlimit(RLIMIT_AS, &limit);
    }
    execv(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return 125;
  std::printf("%ld\n", usage.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
