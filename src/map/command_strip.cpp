#include "map/command_strip.h"

#include <cstring>

CommandStrip command_strip{};
std::int16_t prompt_type = PROMPT_COMMAND;
CommandStrip saved_command{};
std::int16_t select_count = 0;
std::int16_t select_choice = 0;
bool acknowledge_key = false;

namespace {

struct PromptRow {
  const char* text;
  std::int16_t characters;
};

constexpr PromptRow PROMPTS[PROMPT_STATES] = {
    {":", 9},          {"ARM LEN:", 4}, {"HEADING:", 3}, {"RADIUS: ", 4},       {"FAF-MAP:", 4},
    {"I/B CRS:", 3},   {"TURN:", 1},    {"I/B CRS:", 3}, {"TURN:", 1},          {"===BAD WP===", 1},
    {"==BAD ENTRY==", 1}, {"SELECT WP:", 1}, {"ALT FL: ", 3}, {"STANDOFF:", 4}, {"==NO DATA==", 1},
    {"RUNWAY: ", 3},   {"RUNWAY: ", 3}, {"RADIAL: ", 3}, {"=TRK LOG OFF=", 1},
};

// The strip's state as the panel's drawing leaves it, without drawing.
void show_prompt_undrawn(const char* text) {
  command_strip.cmd_x = static_cast<std::int16_t>(426 + 16 * std::strlen(text));
  command_strip.cmd_ok = 0;
  command_strip.cmd_len = 0;
}
void echo_command_undrawn() {}
void popup_window_undrawn(int, const char*) {}

CommandStripDrawing drawing = {show_prompt_undrawn, echo_command_undrawn, popup_window_undrawn};

}  // namespace

void set_command_strip_drawing(const CommandStripDrawing& given) { drawing = given; }
void show_prompt(const char* text) { drawing.show_prompt(text); }
void echo_command() { drawing.echo_command(); }
void popup_window(int line, const char* text) { drawing.popup_window(line, text); }

void set_prompt(int state) {
  if (state < 0 || state >= PROMPT_STATES) state = PROMPT_COMMAND;
  show_prompt(PROMPTS[state].text);
  command_strip.cmd_max = PROMPTS[state].characters;
  prompt_type = static_cast<std::int16_t>(state);
}
