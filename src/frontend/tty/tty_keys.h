// Terminal input to palmtop key strokes. ncurses hands over either a typed character
// (a Unicode code point) or a key code (KEY_F(1), KEY_LEFT, ...); the Ctrl variants of
// the cursor keys have no fixed code and are looked up by name when the terminal starts.
// Everything here is pure, so the mapping can be tested without a terminal.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace tty {

// One item read from ncurses: a key code when get_wch said KEY_CODE_YES, else a character.
struct TtyInput {
  bool is_key_code;
  int value;
};

// A key whose code ncurses assigns at run time, with the BIOS scan code it stands for.
struct DynamicKey {
  int code;
  std::uint8_t scan;
};
using DynamicKeys = std::vector<DynamicKey>;

// The run-time keys: their terminfo names and the sequence xterm-like terminals send
// when the terminfo entry does not name them (TERM=screen inside tmux, for example).
struct NamedKey {
  const char* capability;
  const char* xterm_sequence;
  std::uint8_t scan;
};
extern const NamedKey NAMED_CTRL_KEYS[6];

// The sequence an xterm-like terminal sends for F`number` (1 to 10) with the xterm
// modifier parameter (2 Shift, 3 Alt, 5 Ctrl).
std::string xterm_function_key_sequence(int number, int modifier);

// A typed character (Unicode); nullopt for characters no palmtop key types.
std::optional<pal::KeyStroke> stroke_for_typed_char(char32_t code);
// An ncurses key code; nullopt for keys the palmtop does not have.
std::optional<pal::KeyStroke> stroke_for_key_code(int code, const DynamicKeys& dynamic);

// Everything read in one pass, in order. An escape sequence the terminal description
// does not know arrives as Esc and its bytes; it is dropped whole rather than typed,
// except the VT100 cursor and keypad keys (Esc O and a character), which are known.
std::vector<pal::KeyStroke> strokes_for_inputs(const std::vector<TtyInput>& inputs,
                                               const DynamicKeys& dynamic);

}  // namespace tty
