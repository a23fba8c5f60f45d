#include "platform/keyboard.h"

#include <deque>

#include "platform/service.h"

namespace pal {
namespace {

// The BIOS buffer holds 15 keys; a key typed into a full buffer is lost, as on the PC.
constexpr std::size_t QUEUE_CAPACITY = 15;
// Keys held for a handler that is not ready: far more than are typed ahead of one
// command, a bound only against a flood while the handler cannot take any.
constexpr std::size_t HELD_CAPACITY = 256;

struct KeyboardState {
  std::deque<KeyStroke> queue;
  KeyboardHandler handler = nullptr;
  KeyboardReadiness readiness;
  std::deque<KeyStroke> held;  // for the handler, which is not ready yet
  bool bypass_handler = false;
  int pending_second_half = -1;  // scan code still owed by con_getch after a 0
  std::uint64_t strokes = 0;
};

KeyboardState& state() {
  static KeyboardState keyboard;
  return keyboard;
}

// Scan codes of the main block of a US keyboard, indexed by the unshifted and shifted
// character they type.
struct CharKey {
  char plain;
  char shifted;
  std::uint8_t scan;
};
constexpr CharKey CHAR_KEYS[] = {
    {'1', '!', 0x02},  {'2', '@', 0x03},  {'3', '#', 0x04}, {'4', '$', 0x05},  {'5', '%', 0x06},
    {'6', '^', 0x07},  {'7', '&', 0x08},  {'8', '*', 0x09}, {'9', '(', 0x0A},  {'0', ')', 0x0B},
    {'-', '_', 0x0C},  {'=', '+', 0x0D},  {'q', 'Q', 0x10}, {'w', 'W', 0x11},  {'e', 'E', 0x12},
    {'r', 'R', 0x13},  {'t', 'T', 0x14},  {'y', 'Y', 0x15}, {'u', 'U', 0x16},  {'i', 'I', 0x17},
    {'o', 'O', 0x18},  {'p', 'P', 0x19},  {'[', '{', 0x1A}, {']', '}', 0x1B},  {'a', 'A', 0x1E},
    {'s', 'S', 0x1F},  {'d', 'D', 0x20},  {'f', 'F', 0x21}, {'g', 'G', 0x22},  {'h', 'H', 0x23},
    {'j', 'J', 0x24},  {'k', 'K', 0x25},  {'l', 'L', 0x26}, {';', ':', 0x27},  {'\'', '"', 0x28},
    {'`', '~', 0x29},  {'\\', '|', 0x2B}, {'z', 'Z', 0x2C}, {'x', 'X', 0x2D},  {'c', 'C', 0x2E},
    {'v', 'V', 0x2F},  {'b', 'B', 0x30},  {'n', 'N', 0x31}, {'m', 'M', 0x32},  {',', '<', 0x33},
    {'.', '>', 0x34},  {'/', '?', 0x35},  {' ', ' ', 0x39},
};

void deliver_to_handler(KeyboardHandler handler, const KeyStroke& stroke) {
  if (stroke.shift) handler(scan::LEFT_SHIFT);
  handler(stroke.scan);
  handler(static_cast<std::uint8_t>(stroke.scan | scan::RELEASE));
  if (stroke.shift) handler(static_cast<std::uint8_t>(scan::LEFT_SHIFT | scan::RELEASE));
}

bool handler_ready(const KeyboardState& k) { return !k.readiness.ready || k.readiness.ready(); }

}  // namespace

std::optional<KeyStroke> stroke_for_char(std::uint8_t ch) {
  switch (ch) {
    case 27: return KeyStroke{scan::ESC, 27, false};
    case 8: return KeyStroke{scan::BACKSPACE, 8, false};
    case 9: return KeyStroke{scan::TAB, 9, false};
    case 13: return KeyStroke{scan::ENTER, 13, false};
    case 10: return KeyStroke{scan::ENTER, 10, false};  // Ctrl-Enter
    case 0x7F: return KeyStroke{scan::BACKSPACE, 0x7F, false};  // Ctrl-Backspace
    default: break;
  }
  for (const CharKey& key : CHAR_KEYS) {
    if (ch == static_cast<std::uint8_t>(key.plain)) return KeyStroke{key.scan, ch, false};
    if (ch == static_cast<std::uint8_t>(key.shifted)) return KeyStroke{key.scan, ch, true};
  }
  // Control characters come from Ctrl with a letter.
  if (ch >= 1 && ch <= 26) {
    for (const CharKey& key : CHAR_KEYS)
      if (key.plain == static_cast<char>('a' + ch - 1)) return KeyStroke{key.scan, ch, false};
  }
  // Other code page 437 characters are typed with Alt and the keypad; the scan code the
  // BIOS then stores is 0.
  if (ch >= 0x80) return KeyStroke{0, ch, false};
  return std::nullopt;
}

KeyStroke extended_stroke(std::uint8_t scan_code, bool shift) { return {scan_code, 0, shift}; }

void key_stroke(KeyStroke stroke) {
  KeyboardState& k = state();
  ++k.strokes;
  if (!keyboard_is_hooked()) {
    if (k.queue.size() < QUEUE_CAPACITY) k.queue.push_back(stroke);
    return;
  }
  // Behind the strokes already held, or while the handler is not ready, a stroke waits.
  if (k.held.empty() && handler_ready(k)) {
    deliver_to_handler(k.handler, stroke);
    return;
  }
  if (k.readiness.held) k.readiness.held(stroke.scan);
  if (k.held.size() < HELD_CAPACITY) k.held.push_back(stroke);
}

std::uint64_t key_strokes_reported() { return state().strokes; }

void keyboard_hook(KeyboardHandler handler, KeyboardReadiness readiness) {
  state().handler = handler;
  state().readiness = readiness;
}

void keyboard_unhook() {
  KeyboardState& k = state();
  k.handler = nullptr;
  k.readiness = {};
  k.held.clear();
}

bool keyboard_is_hooked() {
  const KeyboardState& k = state();
  return k.handler != nullptr && !k.bypass_handler;
}

bool keyboard_hand_over_held() {
  KeyboardState& k = state();
  bool handed = false;
  while (keyboard_is_hooked() && !k.held.empty() && handler_ready(k)) {
    const KeyStroke stroke = k.held.front();
    k.held.pop_front();
    deliver_to_handler(k.handler, stroke);
    handed = true;
  }
  return handed;
}

bool bios_key_waiting() { return !state().queue.empty(); }

std::optional<KeyStroke> bios_read_key() {
  KeyboardState& k = state();
  if (k.queue.empty()) return std::nullopt;
  KeyStroke stroke = k.queue.front();
  k.queue.pop_front();
  return stroke;
}

void bios_flush_keys() {
  state().queue.clear();
  state().pending_second_half = -1;
}

int con_getch() {
  KeyboardState& k = state();
  if (k.pending_second_half >= 0) {
    const int code = k.pending_second_half;
    k.pending_second_half = -1;
    return code;
  }
  while (k.queue.empty()) service(ServiceWait::key);
  const KeyStroke stroke = *bios_read_key();
  if (stroke.ascii == 0) {
    k.pending_second_half = stroke.scan;
    return 0;
  }
  return stroke.ascii;
}

bool con_kbhit() {
  KeyboardState& k = state();
  if (k.pending_second_half >= 0 || !k.queue.empty()) return true;
  service(ServiceWait::key);
  return !k.queue.empty();
}

int con_getch_unhooked() {
  KeyboardState& k = state();
  const bool was_bypassing = k.bypass_handler;
  k.bypass_handler = true;
  const int code = con_getch();
  k.bypass_handler = was_bypassing;
  return code;
}

}  // namespace pal
