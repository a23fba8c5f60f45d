#include "frontend/tty/tty_keys.h"

#include "frontend/tty/tty_curses.h"
#include "platform/cp437.h"

namespace tty {

const NamedKey NAMED_CTRL_KEYS[6] = {
    {"kHOM5", "\033[1;5H", pal::scan::CTRL_HOME}, {"kEND5", "\033[1;5F", pal::scan::CTRL_END},
    {"kLFT5", "\033[1;5D", pal::scan::CTRL_LEFT}, {"kRIT5", "\033[1;5C", pal::scan::CTRL_RIGHT},
    {"kPRV5", "\033[5;5~", pal::scan::CTRL_PGUP}, {"kNXT5", "\033[6;5~", pal::scan::CTRL_PGDN},
};

std::string xterm_function_key_sequence(int number, int modifier) {
  // F1 to F4 end in a letter, F5 to F10 are numbered (16 and 22 are not used).
  static constexpr const char* FINALS[10] = {"1;%P", "1;%Q", "1;%R", "1;%S", "15;%~",
                                              "17;%~", "18;%~", "19;%~", "20;%~", "21;%~"};
  if (number < 1 || number > 10 || modifier < 2 || modifier > 9) return {};
  std::string sequence = "\033[";
  for (const char* c = FINALS[number - 1]; *c; ++c)
    sequence += *c == '%' ? static_cast<char>('0' + modifier) : *c;
  return sequence;
}

std::optional<pal::KeyStroke> stroke_for_typed_char(char32_t code) {
  // Both codes terminals send for the Backspace key are the palmtop's Backspace (8).
  if (code == 0x08 || code == 0x7F) return pal::stroke_for_char(8);
  if (code < 0x20) return pal::stroke_for_char(static_cast<std::uint8_t>(code));
  const int cp437 = pal::unicode_to_cp437(code);
  if (cp437 < 0) return std::nullopt;
  return pal::stroke_for_char(static_cast<std::uint8_t>(cp437));
}

std::optional<pal::KeyStroke> stroke_for_key_code(int code, const DynamicKeys& dynamic) {
  using pal::extended_stroke;
  namespace scan = pal::scan;
  if (code >= KEY_F(1) && code <= KEY_F(10))
    return extended_stroke(static_cast<std::uint8_t>(scan::F1 + (code - KEY_F(1))));
  // ncurses numbers the modified function keys on from F12: Shift-F1 is F13, Ctrl-F1
  // F25, Alt-F1 F49.
  if (code >= KEY_F(13) && code <= KEY_F(22))
    return extended_stroke(static_cast<std::uint8_t>(scan::SHIFT_F1 + (code - KEY_F(13))), true);
  if (code >= KEY_F(25) && code <= KEY_F(34))
    return extended_stroke(static_cast<std::uint8_t>(scan::CTRL_F1 + (code - KEY_F(25))));
  if (code >= KEY_F(49) && code <= KEY_F(58))
    return extended_stroke(static_cast<std::uint8_t>(scan::ALT_F1 + (code - KEY_F(49))));
  switch (code) {
    case KEY_ENTER: return pal::stroke_for_char(13);
    case KEY_BACKSPACE: return pal::stroke_for_char(8);
    case KEY_BTAB: return extended_stroke(scan::SHIFT_TAB, true);
    case KEY_UP: return extended_stroke(scan::UP);
    case KEY_DOWN: return extended_stroke(scan::DOWN);
    case KEY_LEFT: return extended_stroke(scan::LEFT);
    case KEY_RIGHT: return extended_stroke(scan::RIGHT);
    // The keypad's corner keys (KEY_A1 ...) and the VT220 names some terminal
    // descriptions give Home and End (Find, Select) are the same keys.
    case KEY_HOME: case KEY_A1: case KEY_FIND: return extended_stroke(scan::HOME);
    case KEY_END: case KEY_C1: case KEY_SELECT: return extended_stroke(scan::END);
    case KEY_PPAGE: case KEY_A3: return extended_stroke(scan::PGUP);
    case KEY_NPAGE: case KEY_C3: return extended_stroke(scan::PGDN);
    case KEY_IC: return extended_stroke(scan::INS);
    case KEY_DC: return extended_stroke(scan::DEL);
    default: break;
  }
  for (const DynamicKey& key : dynamic)
    if (key.code == code) return extended_stroke(key.scan);
  return std::nullopt;
}

namespace {

bool is_char(const TtyInput& input, int ch) { return !input.is_key_code && input.value == ch; }

// The VT100 keys sent as Esc O and one character (the cursor keys, PF1 to PF4 and the
// application keypad), for terminal descriptions that leave some of them out (tmux's
// has no keypad Enter).
std::optional<pal::KeyStroke> stroke_for_ss3(int final) {
  namespace scan = pal::scan;
  switch (final) {
    case 'A': return pal::extended_stroke(scan::UP);
    case 'B': return pal::extended_stroke(scan::DOWN);
    case 'C': return pal::extended_stroke(scan::RIGHT);
    case 'D': return pal::extended_stroke(scan::LEFT);
    case 'H': return pal::extended_stroke(scan::HOME);
    case 'F': return pal::extended_stroke(scan::END);
    case 'M': return pal::stroke_for_char(13);
    case 'X': return pal::stroke_for_char('=');
    default: break;
  }
  if (final >= 'P' && final <= 'S')
    return pal::extended_stroke(static_cast<std::uint8_t>(scan::F1 + (final - 'P')));
  if (final >= 'j' && final <= 'y') {
    static constexpr char KEYPAD[] = "*+,-./0123456789";  // Esc O j to Esc O y
    return pal::stroke_for_char(static_cast<std::uint8_t>(KEYPAD[final - 'j']));
  }
  return std::nullopt;
}

// Index just past an escape sequence starting with Esc at `i`, or `i` when the Esc is
// a key of its own; `stroke` is set when the sequence is a key after all. CSI
// sequences (Esc [) end at a byte 40h to 7Eh; SS3 sequences (Esc O) are one
// character long after the O.
std::size_t read_escape_sequence(const std::vector<TtyInput>& inputs, std::size_t i,
                                  std::optional<pal::KeyStroke>& stroke) {
  const std::size_t next = i + 1;
  if (next >= inputs.size()) return i;
  if (is_char(inputs[next], 'O')) {
    if (next + 1 >= inputs.size() || inputs[next + 1].is_key_code) return i;
    stroke = stroke_for_ss3(inputs[next + 1].value);
    return next + 2;
  }
  if (!is_char(inputs[next], '[')) return i;
  for (std::size_t j = next + 1; j < inputs.size(); ++j) {
    const TtyInput& in = inputs[j];
    if (in.is_key_code) return j;  // broken off: drop what came before
    if (in.value >= 0x40 && in.value <= 0x7E) return j + 1;
    if (in.value < 0x20 || in.value > 0x3F) return j;  // not a parameter byte
  }
  return inputs.size();
}

}  // namespace

std::vector<pal::KeyStroke> strokes_for_inputs(const std::vector<TtyInput>& inputs,
                                               const DynamicKeys& dynamic) {
  std::vector<pal::KeyStroke> strokes;
  for (std::size_t i = 0; i < inputs.size();) {
    const TtyInput& in = inputs[i];
    if (is_char(in, 27)) {
      std::optional<pal::KeyStroke> sequence_stroke;
      const std::size_t after = read_escape_sequence(inputs, i, sequence_stroke);
      if (after != i) {
        if (sequence_stroke) strokes.push_back(*sequence_stroke);
        i = after;
        continue;
      }
    }
    const std::optional<pal::KeyStroke> stroke =
        in.is_key_code ? stroke_for_key_code(in.value, dynamic)
                       : (in.value >= 0 ? stroke_for_typed_char(static_cast<char32_t>(in.value))
                                        : std::nullopt);
    if (stroke) strokes.push_back(*stroke);
    ++i;
  }
  return strokes;
}

}  // namespace tty
