#include "frontend/tty/tty_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/tty/tty_curses.h"

namespace {

using pal::KeyStroke;
namespace scan = pal::scan;

std::string describe(const std::optional<KeyStroke>& stroke) {
  if (!stroke) return "none";
  return "scan " + std::to_string(stroke->scan) + " ascii " + std::to_string(stroke->ascii) +
         (stroke->shift ? " shift" : "");
}

std::string describe(const KeyStroke& stroke) { return describe(std::optional<KeyStroke>(stroke)); }

KeyStroke ext(std::uint8_t scan_code, bool shift = false) { return {scan_code, 0, shift}; }

const tty::DynamicKeys RUNTIME_KEYS = {{550, scan::CTRL_LEFT}, {565, scan::CTRL_RIGHT},
                                       {540, scan::CTRL_HOME}, {535, scan::CTRL_END},
                                       {560, scan::CTRL_PGUP}, {555, scan::CTRL_PGDN}};

struct KeyCase {
  int code;
  std::optional<KeyStroke> expected;
};

TEST(TtyKeyCodes, ExtendedKeysArriveAsTheirBiosScanCodes) {
  const KeyCase cases[] = {
      {KEY_F(1), ext(0x3B)},         {KEY_F(10), ext(0x44)},        {KEY_F(13), ext(0x54, true)},
      {KEY_F(22), ext(0x5D, true)},  {KEY_F(25), ext(0x5E)},        {KEY_F(34), ext(0x67)},
      {KEY_F(49), ext(0x68)},        {KEY_F(58), ext(0x71)},        {KEY_UP, ext(0x48)},
      {KEY_DOWN, ext(0x50)},         {KEY_LEFT, ext(0x4B)},         {KEY_RIGHT, ext(0x4D)},
      {KEY_HOME, ext(0x47)},         {KEY_END, ext(0x4F)},          {KEY_PPAGE, ext(0x49)},
      {KEY_NPAGE, ext(0x51)},        {KEY_IC, ext(0x52)},           {KEY_DC, ext(0x53)},
      {KEY_A1, ext(0x47)},           {KEY_C3, ext(0x51)},           {KEY_BTAB, ext(0x0F, true)},
      {KEY_BACKSPACE, KeyStroke{scan::BACKSPACE, 8, false}},
      {KEY_ENTER, KeyStroke{scan::ENTER, 13, false}},
      {550, ext(0x73)},              {565, ext(0x74)},              {540, ext(0x77)},
      {535, ext(0x75)},              {560, ext(0x84)},              {555, ext(0x76)},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(describe(tty::stroke_for_key_code(c.code, RUNTIME_KEYS)), describe(c.expected))
        << "key code " << c.code;
}

TEST(TtyKeyCodes, KeysThePalmtopLacksAreDropped) {
  for (int code : {KEY_F(11), KEY_F(12), KEY_F(23), KEY_F(35), KEY_F(63), KEY_MOUSE, KEY_SHOME,
                   KEY_SLEFT, KEY_B2, 600, KEY_MAX + 1})
    EXPECT_FALSE(tty::stroke_for_key_code(code, RUNTIME_KEYS)) << "key code " << code;
  // A run-time code means nothing until the terminal has given it out.
  EXPECT_FALSE(tty::stroke_for_key_code(550, {}));
}

struct CharCase {
  char32_t code;
  std::optional<KeyStroke> expected;
};

TEST(TtyTypedChars, CharactersBecomeKeyboardStrokes) {
  const CharCase cases[] = {
      {U'a', KeyStroke{0x1E, 'a', false}},
      {U'A', KeyStroke{0x1E, 'A', true}},
      {U'7', KeyStroke{0x08, '7', false}},
      {U' ', KeyStroke{0x39, ' ', false}},
      {U'\r', KeyStroke{scan::ENTER, 13, false}},
      {U'\t', KeyStroke{scan::TAB, 9, false}},
      {27, KeyStroke{scan::ESC, 27, false}},
      {8, KeyStroke{scan::BACKSPACE, 8, false}},
      {0x7F, KeyStroke{scan::BACKSPACE, 8, false}},   // the Backspace key of most terminals
      {1, KeyStroke{0x1E, 1, false}},                 // Ctrl-A
      {U'\u00E9', KeyStroke{0, 0x82, false}},         // é is code page 437 82h
      {U'\u00B0', KeyStroke{0, 0xF8, false}},         // the degree sign
      {U'\u20AC', std::nullopt},                      // € has no code page 437 character
      {U'\U0001F600', std::nullopt},
      {0, std::nullopt},
      {0x1C, std::nullopt},
  };
  for (const CharCase& c : cases)
    EXPECT_EQ(describe(tty::stroke_for_typed_char(c.code)), describe(c.expected))
        << "code point " << static_cast<std::uint32_t>(c.code);
}

std::vector<tty::TtyInput> chars(const std::string& text) {
  std::vector<tty::TtyInput> inputs;
  for (unsigned char c : text) inputs.push_back({false, c});
  return inputs;
}

std::string describe_all(const std::vector<KeyStroke>& strokes) {
  std::string text;
  for (const KeyStroke& stroke : strokes) text += describe(stroke) + "; ";
  return text;
}

TEST(TtyInputs, UnknownEscapeSequencesAreDroppedWhole) {
  struct Case {
    std::string bytes;
    std::vector<KeyStroke> expected;
  };
  const KeyStroke esc{scan::ESC, 27, false}, x{0x2D, 'x', false}, tilde{0x29, '~', true};
  const Case cases[] = {
      {"\033", {esc}},
      {"\033x", {esc, x}},           // Esc typed before x: both keys
      {"\033[1;2Ax", {x}},           // Shift-Up, unknown to the description
      {"\033[200~x", {x}},           // bracketed paste marker
      {"\033OZx", {x}},              // an SS3 key of no palmtop key
      {"\033OM\033OA\033Op\033On", {KeyStroke{scan::ENTER, 13, false}, ext(scan::UP),
                                   KeyStroke{0x0B, '0', false}, KeyStroke{0x34, '.', false}}},
      {"\033O", {esc, KeyStroke{0x18, 'O', true}}},
      {"\033\033[3;3~", {esc}},       // Esc, then Alt-Del
      {"\033[1;5", {}},              // broken off at the end of the input
      {"~", {tilde}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(describe_all(tty::strokes_for_inputs(chars(c.bytes), RUNTIME_KEYS)),
              describe_all(c.expected))
        << "input " << c.bytes.substr(1);
}

TEST(TtyInputs, AKeyCodeEndsABrokenSequenceAndIsKept) {
  std::vector<tty::TtyInput> inputs = chars("\033[1");
  inputs.push_back({true, KEY_F(1)});
  inputs.push_back({false, 'x'});
  EXPECT_EQ(describe_all(tty::strokes_for_inputs(inputs, RUNTIME_KEYS)),
            describe_all({ext(0x3B), KeyStroke{0x2D, 'x', false}}));
}

TEST(TtyInputs, XtermSequencesOfModifiedFunctionKeys) {
  EXPECT_EQ(tty::xterm_function_key_sequence(1, 2), "\033[1;2P");
  EXPECT_EQ(tty::xterm_function_key_sequence(4, 5), "\033[1;5S");
  EXPECT_EQ(tty::xterm_function_key_sequence(5, 5), "\033[15;5~");
  EXPECT_EQ(tty::xterm_function_key_sequence(6, 2), "\033[17;2~");
  EXPECT_EQ(tty::xterm_function_key_sequence(10, 3), "\033[21;3~");
  EXPECT_EQ(tty::xterm_function_key_sequence(0, 2), "");
  EXPECT_EQ(tty::xterm_function_key_sequence(11, 2), "");
  EXPECT_EQ(tty::xterm_function_key_sequence(1, 1), "");
}

}  // namespace
