// The program's start-up, main flow and shutdown.
#pragma once
#include <cstdint>
#include <cstdio>

enum OpMode : std::int16_t { NONE = 0, DEMO = 1, NAV = 2 };
extern std::int16_t op_mode;

constexpr const char* PROGRAM_VERSION = "6.2c";

extern char validity_text[27];

// Runs the whole program; ends it with status 0 after the pilot confirms exit.
[[noreturn]] void corvane_main();
