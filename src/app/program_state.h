// State the whole program shares: the operation mode the pilot chose and the database's
// valid period read at start-up.
#pragma once
#include <cstdint>

enum OpMode : std::int16_t { NONE = 0, DEMO = 1, NAV = 2 };
extern std::int16_t op_mode;

extern char validity_text[27];

// Every setting and the state above back to how the program starts.
void reset_settings_state();
