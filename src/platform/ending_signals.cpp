#include "platform/ending_signals.h"

#include <unistd.h>

#include <atomic>
#include <csignal>

namespace pal {
namespace {

constexpr int MAX_STEPS = 8;
void (*steps[MAX_STEPS])();
std::atomic<int> step_count{0};

void run_steps() {
  for (int i = step_count.load() - 1; i >= 0; --i) steps[i]();
}

extern "C" void on_ending_signal(int signal_number) {
  run_steps();
  _exit(128 + signal_number);
}

extern "C" void on_crash_signal(int signal_number) {
  run_steps();
  // SA_RESETHAND put the default action back.
  std::raise(signal_number);
}

}  // namespace

void at_ending_signal(void (*step)()) {
  const int count = step_count.load();
  if (count == MAX_STEPS) return;
  for (int i = 0; i < count; ++i)
    if (steps[i] == step) return;
  steps[count] = step;
  step_count.store(count + 1);
  if (count > 0) return;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = on_ending_signal;
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(signal_number, &action, nullptr);
  action.sa_handler = on_crash_signal;
  action.sa_flags = SA_RESETHAND;
  for (int signal_number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    struct sigaction current {};
    if (sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
        !(current.sa_flags & SA_SIGINFO))
      sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace pal
