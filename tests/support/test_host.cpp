#include "support/test_host.h"

#include "frontend/headless/key_script.h"
#include "platform/video.h"

TestHost::TestHost(std::int64_t start_ms) : now_(start_ms) {
  pal::set_host(this);
  pal::bios_flush_keys();
}

TestHost::~TestHost() {
  if (pal::host() == this) pal::set_host(nullptr);
}

void TestHost::type(const std::string& script) {
  std::string error;
  for (const ScriptItem& item : parse_key_script(script, error))
    if (item.kind == ScriptItem::Kind::key) keys_.push_back(item.stroke);
  if (!error.empty()) throw std::invalid_argument(error);
}

void TestHost::press(pal::KeyStroke stroke) { keys_.push_back(stroke); }

void TestHost::pump(bool wants_key) {
  if (!wants_key || pal::bios_key_waiting()) return;
  if (keys_.empty()) throw KeysExhausted();
  pal::key_stroke(keys_.front());
  keys_.pop_front();
}

std::string screen_row(int row) {
  std::string text;
  for (int col = 0; col < 40; ++col) text += static_cast<char>(pal::video_cell(row, col).ch);
  return text;
}

std::string screen_text() {
  std::string text;
  for (int row = 0; row < 16; ++row) text += screen_row(row) + "\n";
  return text;
}

std::string screen_attr_row(int row) {
  std::string letters;
  for (int col = 0; col < 40; ++col) {
    switch (pal::video_cell(row, col).attr) {
      case 0x70: letters += 'I'; break;
      case 0x0F: letters += 'B'; break;
      case 0x01: letters += 'U'; break;
      default: letters += 'N';
    }
  }
  return letters;
}
