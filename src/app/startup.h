// The program's start-up, main flow and shutdown.
#pragma once

constexpr const char* PROGRAM_VERSION = "6.2c";

// Runs the whole program; ends it with status 0 after the pilot confirms exit.
[[noreturn]] void corvane_main();
