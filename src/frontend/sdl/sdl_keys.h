// Window keys to palmtop key strokes. Characters come from SDL's text input (so the
// user's keyboard layout types what its keys say); every other key the form editor and
// the map-mode keyboard handler read (Enter, Esc, Backspace, Tab, F1 to F10 with Shift,
// Ctrl and Alt, the cursor block with Ctrl, Ctrl with a letter) from the key itself.
#pragma once
#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/keyboard.h"

namespace window {

// A pressed key that types no text; nullopt for keys typed through text input and for
// keys the palmtop does not have.
std::optional<pal::KeyStroke> stroke_for_sdl_key(SDL_Keycode key, Uint16 modifiers);
// The characters of one text-input event (UTF-8) that a palmtop key types.
std::vector<pal::KeyStroke> strokes_for_text(const char* utf8);

}  // namespace window
