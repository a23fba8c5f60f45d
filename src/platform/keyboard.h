// The keyboard of the virtual palmtop: the BIOS key queue that the DOS console reads, and
// the keyboard "interrupt" that a program may hook to see scan codes (make and release)
// instead. Front-ends report key strokes through key_stroke(); service() runs them.
#pragma once
#include <cstdint>
#include <optional>

namespace pal {

// Scan codes of the PC keyboard (set 1) for the keys the system reads.
namespace scan {
constexpr std::uint8_t ESC = 0x01, EIGHT = 0x09, BACKSPACE = 0x0E, TAB = 0x0F, ENTER = 0x1C,
                       LEFT_SHIFT = 0x2A, RIGHT_SHIFT = 0x36, KEYPAD_STAR = 0x37, SPACE = 0x39, F1 = 0x3B, F10 = 0x44, HOME = 0x47, UP = 0x48, PGUP = 0x49,
                       LEFT = 0x4B, RIGHT = 0x4D, END = 0x4F, DOWN = 0x50, PGDN = 0x51, INS = 0x52,
                       DEL = 0x53, SHIFT_F1 = 0x54, CTRL_F1 = 0x5E, ALT_F1 = 0x68,
                       CTRL_LEFT = 0x73, CTRL_RIGHT = 0x74, CTRL_END = 0x75, CTRL_PGDN = 0x76,
                       CTRL_HOME = 0x77, CTRL_PGUP = 0x84, SHIFT_TAB = 0x0F;
constexpr std::uint8_t RELEASE = 0x80;  // added to a make code for its release
}  // namespace scan

// One BIOS queue entry: scan code and character; the character is 0 for extended keys.
struct KeyStroke {
  std::uint8_t scan;
  std::uint8_t ascii;
  bool shift;  // Shift was held (the keyboard handler sees its make and release)
};

// The stroke of a code page 437 character on a US keyboard; nullopt when no key types it.
std::optional<KeyStroke> stroke_for_char(std::uint8_t ch);
// The stroke of an extended key (F-keys, arrows, ...), given by its BIOS scan code.
KeyStroke extended_stroke(std::uint8_t scan_code, bool shift = false);

// Front-ends: a key went down and up. Delivered to the hooked handler, or else queued.
void key_stroke(KeyStroke stroke);
// Counts strokes reported, so that service() can tell whether anything arrived.
std::uint64_t key_strokes_reported();

// The keyboard interrupt: while a handler is hooked it receives every scan code and the
// BIOS queue receives nothing.
using KeyboardHandler = void (*)(std::uint8_t scan_code);
// A handler that cannot take keys for a while (what it collected waits for the program)
// says so through `ready`. Strokes that come meanwhile are held in the order they came, as
// a keyboard keeps the keys its controller has not taken yet, and service() hands them to
// the handler as soon as it is ready again; `held` hears the make code of each stroke
// that cannot go straight to it. Without `ready` every stroke goes straight to the handler.
struct KeyboardReadiness {
  bool (*ready)() = nullptr;
  void (*held)(std::uint8_t scan_code) = nullptr;
};
void keyboard_hook(KeyboardHandler handler, KeyboardReadiness readiness = {});
// Strokes still held are dropped, as keys the handler did not take.
void keyboard_unhook();
// Whether strokes reach a hooked handler now (not while an unhooked read takes them).
bool keyboard_is_hooked();
// Hands held strokes to the handler while it is ready (service() calls it); true when it
// handed any.
bool keyboard_hand_over_held();

// BIOS interrupt 16h: key waiting without reading it, and reading the next entry.
bool bios_key_waiting();
std::optional<KeyStroke> bios_read_key();
void bios_flush_keys();

// The DOS console. getch waits for a key; an extended key is read as 0 and then its scan
// code. kbhit tells whether a key is waiting without reading it.
int con_getch();
bool con_kbhit();
// As con_getch, but answerable while a keyboard handler is hooked: for the prompts that
// must be answered whatever the program is doing (the settings card prompt, the "Press
// ENTER" pause of the fatal-error box). Strokes held for the handler stay held.
int con_getch_unhooked();

}  // namespace pal
