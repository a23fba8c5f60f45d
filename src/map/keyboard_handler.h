// The map-mode keyboard handler: while it is hooked every key stroke reaches it as scan
// codes (make and release) instead of the BIOS queue. It fills the command strip, knows
// Enter, Backspace and Esc and the two special prompt states (error displays, the
// numbered waypoint choice), and raises cmd_ok and abort_request for the main loop.
#pragma once
#include <cstdint>

#include "platform/keyboard.h"

// Pressed Shift, consumed by the next key.
extern std::uint8_t shift_latch;
// 1 while the handler is hooked.
extern std::int16_t keyboard_hooked;

// Clears cmd_ok and cmd_len and hooks keyboard_isr. Keys that come while a command waits
// for the main loop are held and reach the strip, in order, once it has been taken.
void hook_keyboard();
// The same with another handler in front of it (the verification screen's, which takes
// every key as it comes).
void hook_keyboard_with(pal::KeyboardHandler handler);
void unhook_keyboard();
// The strip, the prompt state, the waypoint choice and Shift back to how the program
// starts (the hook is left as it is).
void reset_input_state();
// One scan code.
void keyboard_isr(std::uint8_t scan_code);
// The character of a make code, 0 for keys without one (upper-case letters only).
char scan_code_char(std::uint8_t scan_code);
