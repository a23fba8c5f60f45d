#include "app/program_state.h"

#include <cstring>

#include "app/settings.h"

std::int16_t op_mode = NONE;
char validity_text[27];

void reset_settings_state() {
  settings = SettingsRecord{};
  op_mode = NONE;
  std::memset(validity_text, 0, sizeof validity_text);
}
