// A host for targets that run screens: virtual time, and every wait for a key answered
// with the same key (Enter to go on, a zone letter for the zone chooser).
#pragma once
#include "platform/keyboard.h"
#include "support/test_host.h"

class AnswerHost : public TestHost {
 public:
  explicit AnswerHost(pal::KeyStroke answer) : answer_(answer) {}
  void pump(bool wants_key) override {
    if (wants_key && !pal::bios_key_waiting()) pal::key_stroke(answer_);
  }

 private:
  pal::KeyStroke answer_;
};
