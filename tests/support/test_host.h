// A host for tests that drive the system's screens in process: keys come from a list,
// time is virtual and moves one service tick per idle pass, and the screen is read back as text.
// When the program asks for a key after the list is used up, KeysExhausted is thrown,
// which ends the screen under test.
#pragma once
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/service.h"

struct KeysExhausted : std::runtime_error {
  KeysExhausted() : std::runtime_error("the test's keys are used up") {}
};

class TestHost : public pal::Host {
 public:
  explicit TestHost(std::int64_t start_ms = pal::VIRTUAL_START_MS);
  ~TestHost() override;

  // Keys in the headless script notation: plain characters and {Name} for special keys.
  void type(const std::string& script);
  void press(pal::KeyStroke stroke);

  void pump(bool wants_key) override;
  void idle() override { now_ += pal::SERVICE_TICK_MS; }
  std::int64_t now_ms() override { return now_; }
  void present() override {}
  void shutdown(int) override {}

  void advance_ms(std::int64_t ms) { now_ += ms; }
  std::size_t keys_left() const { return keys_.size(); }

 private:
  std::deque<pal::KeyStroke> keys_;
  std::int64_t now_;
};

// Row `row` of the 40-column screen as text (code page 437 bytes, 40 characters).
std::string screen_row(int row);
// The 16 rows joined with line ends, for failure messages.
std::string screen_text();
// The attribute letters (N I B U) of a row.
std::string screen_attr_row(int row);
