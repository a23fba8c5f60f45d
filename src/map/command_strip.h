// The command strip at the top of the information panel: what the keyboard handler has
// collected, the prompt it collects for, and the waypoint choice of "SELECT WP:".
#pragma once
#include <cstdint>

constexpr int CMD_TEXT_SIZE = 30;

struct CommandStrip {
  std::int16_t cmd_ok;   // a command waits for the main loop (the strip shows "*OK*")
  std::int16_t cmd_len;  // characters typed, 0 to cmd_max
  std::int16_t cmd_max;  // most characters the current prompt takes
  std::int16_t cmd_x;    // screen column where the typed text starts
  char cmd_text[CMD_TEXT_SIZE];  // terminated when Enter is accepted
};

extern CommandStrip command_strip;
// The kind of input the strip expects (the prompt states below).
extern std::int16_t prompt_type;
// The strip as it was when "SELECT WP:" was raised, run again with the choice.
extern CommandStrip saved_command;
// Waypoints offered by "SELECT WP:", and the one chosen (0 none).
extern std::int16_t select_count;
extern std::int16_t select_choice;

// Prompt states with a meaning of their own to the keyboard handler.
constexpr std::int16_t PROMPT_COMMAND = 0;
constexpr std::int16_t PROMPT_BAD_WP = 9;
constexpr std::int16_t PROMPT_BAD_ENTRY = 10;
constexpr std::int16_t PROMPT_SELECT_WP = 11;
constexpr std::int16_t PROMPT_NO_DATA = 14;
constexpr std::int16_t PROMPT_STATES = 18;

// Shows the prompt of a state (0 to 17; others count as 0) and sets prompt_type and
// cmd_max for it.
void set_prompt(int state);

// Drawn by the information panel. show_prompt writes a prompt and starts an empty line
// after it (cmd_x, cmd_ok and cmd_len); echo_command draws what has been typed, or "*OK*"
// once Enter took it. Both draw in the drawing context they are called from.
void show_prompt(const char* text);
void echo_command();
// The popup text window: line k >= 1 stores a line of up to 20 characters and makes the
// window k lines long; 0 draws it; -1 empties it; -2 presents its area on the screen.
void popup_window(int line, const char* text);
int popup_line_count();
const char* popup_line(int line);  // "" past the last line
