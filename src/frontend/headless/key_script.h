// The key script of the headless front-end: UTF-8 text whose characters are typed as
// they stand (line ends ignored), with {Name} for special keys, {wait N} for N seconds of
// virtual time, {snap} for a transcript snapshot, and {{ and }} for literal braces.
#pragma once
#include <string>
#include <vector>

#include "platform/keyboard.h"

struct ScriptItem {
  enum class Kind { key, wait, snap };
  Kind kind;
  pal::KeyStroke stroke{};  // for key
  double seconds = 0;       // for wait
};

// Parses the whole script. On a malformed item, `error` says which and where, and the
// items before it are returned.
std::vector<ScriptItem> parse_key_script(const std::string& text, std::string& error);
