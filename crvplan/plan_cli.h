// The crvplan command line: plans exchanged between the memory card and the planning
// tools' files.
#pragma once
#include <ostream>
#include <string>
#include <vector>

// Exit statuses.
constexpr int CRVPLAN_DONE = 0;
constexpr int CRVPLAN_FAILED = 1;  // bad input, a refused import, a file not read or written
constexpr int CRVPLAN_USAGE = 2;   // a wrong command line, as for every command

// Runs crvplan with the arguments after the program name.
int crvplan_main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
