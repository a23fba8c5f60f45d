// A lean fixture for the receiver link: a text screen, virtual time that gives up a wait
// after a limit, and a stream behind the serial port.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/settings.h"
#include "link/nav_fix.h"
#include "link/serial.h"
#include "link/test_source.h"
#include "platform/profile.h"
#include "platform/service.h"
#include "platform/serial/source_spec.h"
#include "platform/uart.h"
#include "support/fresh_program.h"
#include "support/test_host.h"
#include "ui/screen.h"

class LinkTest : public FreshProgramTest {
 protected:
  void SetUp() override {
    FreshProgramTest::SetUp();
    set_video_mode(machine().text_mode);
  }
  void TearDown() override {
    if (serial_active) serial_stop();
    pal::uart_set_source(nullptr);
    abort_request = false;
  }

  // Programs the interface and decodes one fix from the stream (repeated). `aborted`
  // tells whether the limit ran out first.
  NavFix decode(char interface, const std::string& stream, std::int32_t entry_time = 0,
                std::int64_t limit_ms = 15000) {
    settings.nav_interface = interface;
    serial_configure();
    use_stream(stream);
    host.arm(limit_ms);
    NavFix fix{};
    fix.fix_time = entry_time;
    get_nav_fix(fix);
    host.disarm();
    aborted = abort_request;
    return fix;
  }

  DeadlineHost host;
  bool aborted = false;
};

// The row of the screen as text, trailing blanks cut.
inline std::string row_text(int row) {
  std::string text = screen_row(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
