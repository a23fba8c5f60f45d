// A program of the machine (a receiver daemon, its client) run beside a test, in a
// process group of its own with whatever it starts, its standard output into a file,
// ended with the test.
#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

class BackgroundProcess {
 public:
  // `args[0]` is looked up on PATH and in /usr/sbin (where gpsd lives).
  BackgroundProcess(const std::vector<std::string>& args, const std::filesystem::path& output);
  ~BackgroundProcess();
  BackgroundProcess(const BackgroundProcess&) = delete;
  BackgroundProcess& operator=(const BackgroundProcess&) = delete;
  bool started() const { return pid_ > 0; }
  // Whether it still runs (a daemon that could not bind its port has ended).
  bool running();
  // Ends the group, forcibly if it does not end when asked.
  void stop();

 private:
  pid_t pid_ = 0;
  bool ended_ = false;  // reaped by running(); its group may still hold its children
};

#include "support/loopback.h"  // the ports the programs it runs are given
