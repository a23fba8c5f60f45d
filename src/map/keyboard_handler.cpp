#include "map/keyboard_handler.h"

#include "link/nav_fix.h"
#include "map/command_strip.h"

std::uint8_t shift_latch = 0;
std::int16_t keyboard_hooked = 0;

void reset_input_state() {
  command_strip = CommandStrip{};
  prompt_type = PROMPT_COMMAND;
  saved_command = CommandStrip{};
  select_count = 0;
  select_choice = 0;
  shift_latch = 0;
  acknowledge_key = false;
}

namespace {

// The handler reads make codes up to Space; later keys and every release are ignored.
constexpr std::uint8_t SCAN_FIRST_IGNORED = pal::scan::SPACE + 1;
constexpr char ESC = 27, BACKSPACE = 8, ENTER = 13;

// Make codes 00h to 39h.
constexpr char SCAN_CHARS[SCAN_FIRST_IGNORED] = {
    0,   ESC, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '-', '=', BACKSPACE, 0,    // 00-0F
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', 0,   0,   ENTER, 0, 'A', 'S',      // 10-1F
    'D', 'F', 'G', 'H', 'J', 'K', 'L', 0,   0,   0,   0,   0,   'Z', 'X', 'C', 'V',       // 20-2F
    'B', 'N', 'M', 0,   '.', '/', 0,   '*', 0,   ' ',                                     // 30-39
};

void show_command_prompt() { set_prompt(PROMPT_COMMAND); }

// The error displays swallow every key; Esc clears the line and brings the prompt back.
void error_display_key(std::uint8_t scan) {
  if (scan == pal::scan::ESC) {
    command_strip.cmd_len = 0;
    show_command_prompt();
  }
}

// "SELECT WP:": a digit from 1 to select_count runs the saved command again with that
// choice; Esc gives up the choice.
void select_key(std::uint8_t scan) {
  if (scan >= pal::scan::RELEASE) return;
  const char c = scan_code_char(scan);
  if (c == ESC) {
    select_choice = 0;
    popup_window(-1, "");
    show_command_prompt();
    return;
  }
  select_choice = static_cast<std::int16_t>(c - '0');
  if (select_choice >= 1 && select_choice <= select_count) {
    command_strip = saved_command;
    prompt_type = PROMPT_COMMAND;
    command_strip.cmd_ok = 1;
    echo_command();
  }
}

void ordinary_key(std::uint8_t scan, bool shifted) {
  if (scan == pal::scan::LEFT_SHIFT || scan == pal::scan::RIGHT_SHIFT) {
    shift_latch = 1;
    return;
  }
  if (scan == pal::scan::EIGHT && shifted) scan = pal::scan::KEYPAD_STAR;
  if (scan >= SCAN_FIRST_IGNORED) return;  // other keys, and every release
  CommandStrip& strip = command_strip;
  // The text always has room for the character and a terminator.
  const std::int16_t most = strip.cmd_max < CMD_TEXT_SIZE - 1 ? strip.cmd_max : CMD_TEXT_SIZE - 1;
  if (strip.cmd_len < 0) strip.cmd_len = 0;
  if (strip.cmd_len > most) strip.cmd_len = most;
  const char c = scan_code_char(scan);
  strip.cmd_text[strip.cmd_len] = c;
  switch (c) {
    case 0: break;
    case BACKSPACE:
      if (strip.cmd_len > 0) --strip.cmd_len;
      break;
    case ENTER:
      if (strip.cmd_len > 0) {
        strip.cmd_ok = 1;
        strip.cmd_text[strip.cmd_len] = '\0';
      }
      break;
    case ESC:
      if (strip.cmd_len > 0 || prompt_type != PROMPT_COMMAND)
        show_command_prompt();
      else
        strip.cmd_ok = 1;  // Esc alone on the line leaves map mode
      abort_request = true;
      break;
    case ' ':
      if (strip.cmd_len == 0 && prompt_type == PROMPT_COMMAND) acknowledge_key = true;
      break;
    default:
      if (strip.cmd_len < most) ++strip.cmd_len;
      break;
  }
  echo_command();
}

}  // namespace

char scan_code_char(std::uint8_t scan_code) {
  return scan_code < SCAN_FIRST_IGNORED ? SCAN_CHARS[scan_code] : 0;
}

void keyboard_isr(std::uint8_t scan_code) {
  const bool shifted = shift_latch != 0;
  shift_latch = 0;
  switch (prompt_type) {
    case PROMPT_BAD_WP:
    case PROMPT_BAD_ENTRY:
    case PROMPT_NO_DATA:
    case PROMPT_TRACK_LOG_OFF: error_display_key(scan_code); return;
    case PROMPT_SELECT_WP: select_key(scan_code); return;
    default: break;
  }
  if (command_strip.cmd_ok) return;  // the main loop has not taken the last command yet
  ordinary_key(scan_code, shifted);
}

namespace {

// Keys typed while a command waits for the main loop are held until it has taken it.
bool strip_takes_keys() { return !command_strip.cmd_ok; }

// Esc ends a receiver wait at once even behind a pending command, which then runs; the
// Esc itself reaches the strip in its turn.
void key_held(std::uint8_t scan_code) {
  if (scan_code == pal::scan::ESC) abort_request = true;
}

void hook(pal::KeyboardHandler handler, pal::KeyboardReadiness readiness) {
  command_strip.cmd_ok = 0;
  command_strip.cmd_len = 0;
  pal::keyboard_hook(handler, readiness);
  keyboard_hooked = 1;
}

}  // namespace

void hook_keyboard_with(pal::KeyboardHandler handler) { hook(handler, {}); }

void hook_keyboard() { hook(keyboard_isr, {strip_takes_keys, key_held}); }

void unhook_keyboard() {
  pal::keyboard_unhook();
  keyboard_hooked = 0;
}
