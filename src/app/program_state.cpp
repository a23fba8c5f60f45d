#include "app/program_state.h"

std::int16_t op_mode = NONE;
char validity_text[27];
