#include <gtest/gtest.h>

#include <vector>

#include "platform/keyboard.h"
#include "platform/palmtop_bios.h"
#include "platform/profile.h"
#include "platform/service.h"
#include "support/test_host.h"

namespace {

std::vector<std::uint8_t> handler_codes;
void record_scan_code(std::uint8_t code) { handler_codes.push_back(code); }

TEST(Keyboard, ExtendedKeysReadAsZeroThenTheirScanCode) {
  TestHost host;
  host.type("a{F1}{Enter}");
  EXPECT_EQ(pal::con_getch(), 'a');
  EXPECT_TRUE(pal::con_kbhit());  // the next key waits without being read
  EXPECT_EQ(pal::con_getch(), 0);
  EXPECT_EQ(pal::con_getch(), 0x3B);
  EXPECT_EQ(pal::con_getch(), 13);
  EXPECT_THROW(pal::con_getch(), KeysExhausted);
}

TEST(Keyboard, HookedHandlerSeesMakeAndReleaseCodes) {
  TestHost host;
  handler_codes.clear();
  pal::keyboard_hook(record_scan_code);
  host.type("A");
  pal::service();
  pal::keyboard_unhook();
  // Shift down, A down, A up, Shift up; the BIOS queue got nothing.
  EXPECT_EQ(handler_codes, (std::vector<std::uint8_t>{0x2A, 0x1E, 0x9E, 0xAA}));
  EXPECT_FALSE(pal::bios_key_waiting());
}

TEST(Keyboard, UnhookedReadAnswersWhileAHandlerIsHooked) {
  // The settings card prompt must be answerable in map mode.
  TestHost host;
  handler_codes.clear();
  pal::keyboard_hook(record_scan_code);
  host.type("{Esc}");
  EXPECT_EQ(pal::con_getch_unhooked(), 27);
  EXPECT_TRUE(handler_codes.empty());
  pal::keyboard_unhook();
}

bool handler_ready = false;
std::vector<std::uint8_t> held_codes;
const pal::KeyboardReadiness READINESS = {[] { return handler_ready; },
                                          [](std::uint8_t code) { held_codes.push_back(code); }};

void type_chars(const char* chars) {
  for (; *chars; ++chars) pal::key_stroke(*pal::stroke_for_char(static_cast<std::uint8_t>(*chars)));
}

// A handler that is not ready: strokes wait in order and service() hands them over, before
// any new one, once it is; an unhooked read takes a new key past them, and unhooking
// drops them.
TEST(Keyboard, StrokesWaitInOrderWhileTheHandlerIsNotReady) {
  TestHost host;
  handler_codes.clear();
  held_codes.clear();
  handler_ready = false;
  pal::keyboard_hook(record_scan_code, READINESS);
  type_chars("12");
  EXPECT_TRUE(handler_codes.empty());
  EXPECT_EQ(held_codes, (std::vector<std::uint8_t>{0x02, 0x03}));
  handler_ready = true;
  host.type("3");
  pal::service();
  EXPECT_EQ(handler_codes, (std::vector<std::uint8_t>{0x02, 0x82, 0x03, 0x83, 0x04, 0x84}));

  handler_ready = false;
  type_chars("45");
  host.type("6");
  EXPECT_EQ(pal::con_getch_unhooked(), '6');
  pal::keyboard_unhook();
  EXPECT_FALSE(pal::bios_key_waiting());
  handler_codes.clear();
  handler_ready = true;
  pal::keyboard_hook(record_scan_code, READINESS);
  EXPECT_FALSE(pal::keyboard_hand_over_held());
  pal::keyboard_unhook();
  EXPECT_TRUE(handler_codes.empty());
}

TEST(Keyboard, AFullQueueDropsFurtherKeys) {
  TestHost host;
  for (int i = 0; i < 20; ++i) pal::key_stroke(*pal::stroke_for_char('x'));
  int queued = 0;
  while (pal::bios_read_key()) ++queued;
  EXPECT_EQ(queued, 15);
}

TEST(PalmtopBios, OnlyThePalmtopBuildsHaveIt) {
  const std::size_t before = pal::palmtop_calls().size();
  set_machine(machine_profile_pc);
  pal::palmtop_bios(0x4A, 0);
  EXPECT_EQ(pal::palmtop_calls().size(), before);
  set_machine(machine_profile_100);
  pal::palmtop_bios(0x4A, 0);
  ASSERT_EQ(pal::palmtop_calls().size(), before + 1);
  EXPECT_EQ(pal::palmtop_calls().back().function, 0x4A);
}

}  // namespace
