#include "frontend/headless/key_script.h"

#include <cstdlib>
#include <map>

#include "platform/cp437.h"

namespace {

using pal::KeyStroke;
namespace scan = pal::scan;

const std::map<std::string, KeyStroke>& named_keys() {
  static const std::map<std::string, KeyStroke> keys = [] {
    std::map<std::string, KeyStroke> k = {
        {"Enter", {scan::ENTER, 13, false}},
        {"Esc", {scan::ESC, 27, false}},
        {"Tab", {scan::TAB, 9, false}},
        {"BackTab", pal::extended_stroke(scan::SHIFT_TAB, true)},
        {"Bksp", {scan::BACKSPACE, 8, false}},
        {"Space", {scan::SPACE, ' ', false}},
        {"Del", pal::extended_stroke(scan::DEL)},
        {"Ins", pal::extended_stroke(scan::INS)},
        {"Home", pal::extended_stroke(scan::HOME)},
        {"End", pal::extended_stroke(scan::END)},
        {"PgUp", pal::extended_stroke(scan::PGUP)},
        {"PgDn", pal::extended_stroke(scan::PGDN)},
        {"Up", pal::extended_stroke(scan::UP)},
        {"Down", pal::extended_stroke(scan::DOWN)},
        {"Left", pal::extended_stroke(scan::LEFT)},
        {"Right", pal::extended_stroke(scan::RIGHT)},
        {"CtrlHome", pal::extended_stroke(scan::CTRL_HOME)},
        {"CtrlEnd", pal::extended_stroke(scan::CTRL_END)},
        {"CtrlLeft", pal::extended_stroke(scan::CTRL_LEFT)},
        {"CtrlRight", pal::extended_stroke(scan::CTRL_RIGHT)},
        {"CtrlPgUp", pal::extended_stroke(scan::CTRL_PGUP)},
        {"CtrlPgDn", pal::extended_stroke(scan::CTRL_PGDN)},
    };
    for (int n = 1; n <= 10; ++n) {
      const auto offset = static_cast<std::uint8_t>(n - 1);
      const std::string number = std::to_string(n);
      k[std::string("F").append(number)] = pal::extended_stroke(static_cast<std::uint8_t>(scan::F1 + offset));
      k[std::string("ShiftF").append(number)] =
          pal::extended_stroke(static_cast<std::uint8_t>(scan::SHIFT_F1 + offset), true);
      k[std::string("CtrlF").append(number)] =
          pal::extended_stroke(static_cast<std::uint8_t>(scan::CTRL_F1 + offset));
    }
    return k;
  }();
  return keys;
}

// The longest wait a script may ask for (about 31 years): its milliseconds, added to the
// virtual clock, stay well within 64 bits.
constexpr double WAIT_MAX_SECONDS = 1e9;

bool parse_seconds(const std::string& text, double& seconds) {
  if (text.empty()) return false;
  char* end = nullptr;
  seconds = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && seconds >= 0 && seconds <= WAIT_MAX_SECONDS;
}

}  // namespace

std::vector<ScriptItem> parse_key_script(const std::string& text, std::string& error) {
  std::vector<ScriptItem> items;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text.compare(pos, 2, "{{") == 0 || text.compare(pos, 2, "}}") == 0) {
      items.push_back({ScriptItem::Kind::key, *pal::stroke_for_char(static_cast<std::uint8_t>(text[pos])), 0});
      pos += 2;
      continue;
    }
    if (text[pos] == '{') {
      const std::size_t close = text.find('}', pos);
      if (close == std::string::npos) {
        error = "key script: unclosed '{' at offset " + std::to_string(pos);
        return items;
      }
      const std::string name = text.substr(pos + 1, close - pos - 1);
      pos = close + 1;
      if (name == "snap") {
        items.push_back({ScriptItem::Kind::snap, {}, 0});
      } else if (name.rfind("wait ", 0) == 0) {
        double seconds = 0;
        if (!parse_seconds(name.substr(5), seconds)) {
          error = "key script: bad {" + name + "}";
          return items;
        }
        items.push_back({ScriptItem::Kind::wait, {}, seconds});
      } else if (const auto found = named_keys().find(name); found != named_keys().end()) {
        items.push_back({ScriptItem::Kind::key, found->second, 0});
      } else {
        error = "key script: unknown key {" + name + "}";
        return items;
      }
      continue;
    }
    char32_t code = 0;
    pal::next_utf8(text, pos, code);
    if (code == '\n' || code == '\r') continue;
    const int ch = pal::unicode_to_cp437(code);
    if (ch < 0) continue;  // no key of the palmtop types it
    if (const auto stroke = pal::stroke_for_char(static_cast<std::uint8_t>(ch)))
      items.push_back({ScriptItem::Kind::key, *stroke, 0});
  }
  return items;
}
