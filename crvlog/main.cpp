// crvlog: LOGBOOK.MAP as CSV, and the Flight Category totals of a date range.
#include <iostream>
#include <string>
#include <vector>

#include "crvlog/log_cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return crvlog_main(args, std::cout, std::cerr);
}
