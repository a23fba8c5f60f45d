// The crvdb command line: "build" and "check", their options and exit codes.
#pragma once
#include <cstdio>

namespace crvdb {

constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;  // a wrong command line, as for every command

// Runs one command; reports go to `err`, results and help to `out`.
int crvdb_main(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace crvdb
