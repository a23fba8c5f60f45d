// The crvlog command line: CSV export of LOGBOOK.MAP and Flight Category totals.
#pragma once
#include <ostream>
#include <string>
#include <vector>

// Exit statuses.
constexpr int CRVLOG_DONE = 0;
constexpr int CRVLOG_CANNOT_READ = 1;  // the logbook cannot be opened or read, or output failed
constexpr int CRVLOG_USAGE = 2;        // a wrong command line, as for every command

// Runs crvlog with the arguments after the program name.
int crvlog_main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
