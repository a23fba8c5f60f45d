#include "frontend/sdl/sdl_keys.h"

#include <string>

#include "platform/cp437.h"

namespace window {
namespace {

using pal::extended_stroke;
namespace scan = pal::scan;

struct CursorKey {
  SDL_Keycode key;
  std::uint8_t plain;
  std::uint8_t with_ctrl;  // 0: Ctrl changes nothing
};

constexpr CursorKey CURSOR_KEYS[] = {
    {SDLK_UP, scan::UP, 0},           {SDLK_DOWN, scan::DOWN, 0},
    {SDLK_LEFT, scan::LEFT, scan::CTRL_LEFT}, {SDLK_RIGHT, scan::RIGHT, scan::CTRL_RIGHT},
    {SDLK_HOME, scan::HOME, scan::CTRL_HOME}, {SDLK_END, scan::END, scan::CTRL_END},
    {SDLK_PAGEUP, scan::PGUP, scan::CTRL_PGUP}, {SDLK_PAGEDOWN, scan::PGDN, scan::CTRL_PGDN},
    {SDLK_INSERT, scan::INS, 0},      {SDLK_DELETE, scan::DEL, 0},
    // The keypad without Num Lock.
    {SDLK_KP_8, scan::UP, 0},         {SDLK_KP_2, scan::DOWN, 0},
    {SDLK_KP_4, scan::LEFT, scan::CTRL_LEFT}, {SDLK_KP_6, scan::RIGHT, scan::CTRL_RIGHT},
    {SDLK_KP_7, scan::HOME, scan::CTRL_HOME}, {SDLK_KP_1, scan::END, scan::CTRL_END},
    {SDLK_KP_9, scan::PGUP, scan::CTRL_PGUP}, {SDLK_KP_3, scan::PGDN, scan::CTRL_PGDN},
    {SDLK_KP_0, scan::INS, 0},        {SDLK_KP_PERIOD, scan::DEL, 0},
};

}  // namespace

std::optional<pal::KeyStroke> stroke_for_sdl_key(SDL_Keycode key, Uint16 modifiers) {
  const bool shift = modifiers & KMOD_SHIFT, ctrl = modifiers & KMOD_CTRL, alt = modifiers & KMOD_ALT;
  if (key >= SDLK_F1 && key <= SDLK_F10) {
    const auto number = static_cast<std::uint8_t>(key - SDLK_F1);
    if (alt) return extended_stroke(static_cast<std::uint8_t>(scan::ALT_F1 + number));
    if (ctrl) return extended_stroke(static_cast<std::uint8_t>(scan::CTRL_F1 + number));
    if (shift) return extended_stroke(static_cast<std::uint8_t>(scan::SHIFT_F1 + number), true);
    return extended_stroke(static_cast<std::uint8_t>(scan::F1 + number));
  }
  for (const CursorKey& cursor : CURSOR_KEYS) {
    if (cursor.key != key) continue;
    // With Num Lock on, the keypad's digits type text instead.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_PERIOD && (modifiers & KMOD_NUM)) return std::nullopt;
    return extended_stroke(ctrl && cursor.with_ctrl ? cursor.with_ctrl : cursor.plain);
  }
  switch (key) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return pal::stroke_for_char(ctrl ? 10 : 13);
    case SDLK_ESCAPE: return pal::stroke_for_char(27);
    case SDLK_BACKSPACE: return pal::stroke_for_char(ctrl ? 0x7F : 8);
    case SDLK_TAB: return shift ? extended_stroke(scan::SHIFT_TAB, true) : pal::stroke_for_char(9);
    default: break;
  }
  // Ctrl with a letter types a control character, which text input does not report.
  if (ctrl && !alt && key >= SDLK_a && key <= SDLK_z)
    return pal::stroke_for_char(static_cast<std::uint8_t>(key - SDLK_a + 1));
  return std::nullopt;
}

std::vector<pal::KeyStroke> strokes_for_text(const char* utf8) {
  std::vector<pal::KeyStroke> strokes;
  const std::string text = utf8;
  std::size_t pos = 0;
  for (char32_t code = 0; pal::next_utf8(text, pos, code);) {
    const int cp437 = pal::unicode_to_cp437(code);
    if (cp437 < 0x20) continue;  // control characters come as keys
    if (const auto stroke = pal::stroke_for_char(static_cast<std::uint8_t>(cp437))) strokes.push_back(*stroke);
  }
  return strokes;
}

}  // namespace window
