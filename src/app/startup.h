// The program's start-up, main flow and shutdown.
#pragma once

constexpr const char* PROGRAM_VERSION = "6.2c";

// Every room's program-wide state back to how the program starts: start-up begins with
// it, and so does every test that runs the system's screens in process.
void reset_program_state();

// Runs the whole program; ends it with status 0 after the pilot confirms exit.
[[noreturn]] void corvane_main();
