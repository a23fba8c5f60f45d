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

// Space typed on the empty strip of the command prompt (ours): the airspace alert shown
// is acknowledged at the next cycle, which clears the flag.
extern bool acknowledge_key;

// Prompt states with a meaning of their own to the keyboard handler.
constexpr std::int16_t PROMPT_COMMAND = 0;
constexpr std::int16_t PROMPT_BAD_WP = 9;
constexpr std::int16_t PROMPT_BAD_ENTRY = 10;
constexpr std::int16_t PROMPT_SELECT_WP = 11;
constexpr std::int16_t PROMPT_NO_DATA = 14;
// Our own: the track log has stopped (a full or write-protected card).
constexpr std::int16_t PROMPT_TRACK_LOG_OFF = 18;
constexpr std::int16_t PROMPT_STATES = 19;

// Shows the prompt of a state (0 to 18; others count as 0) and sets prompt_type and
// cmd_max for it.
void set_prompt(int state);

// The strip is drawn by the information panel, which sits above the keyboard handler and
// gives its drawing here (at the start of map mode). Until it does, the strip's state
// changes and nothing is drawn.
struct CommandStripDrawing {
  // Writes a prompt and starts an empty line after it: sets cmd_x, clears cmd_ok, cmd_len.
  void (*show_prompt)(const char* text);
  // Draws what has been typed.
  void (*echo_command)();
  // Writes one line of the popup window; line -1 empties all of them.
  void (*popup_window)(int line, const char* text);
};
void set_command_strip_drawing(const CommandStripDrawing& drawing);

// Through the drawing given.
void show_prompt(const char* text);
void echo_command();
void popup_window(int line, const char* text);
