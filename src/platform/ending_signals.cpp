#include "platform/ending_signals.h"

#include <unistd.h>

#include <atomic>
#include <csignal>

namespace pal {
namespace {

constexpr int MAX_STEPS = 8;
void (*steps[MAX_STEPS])();
std::atomic<int> step_count{0};

extern "C" void on_ending_signal(int signal_number) {
  for (int i = step_count.load() - 1; i >= 0; --i) steps[i]();
  _exit(128 + signal_number);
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
}

}  // namespace pal
