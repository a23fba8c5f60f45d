// A flight simulator for the program tests: it sends the GPS-1 flight capture's seconds
// to a UDP port, four a second of real time, again and again until stopped, as
// simulators send whether anything listens or not. Each second goes in one datagram,
// every other one cut in two inside a sentence, with a datagram of noise now and then.
#pragma once
#include <atomic>
#include <thread>

#include "support/loopback.h"

class SimulatorSender {
 public:
  explicit SimulatorSender(int port);
  ~SimulatorSender();

 private:
  void run(int port);
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
