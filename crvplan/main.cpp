// crvplan: flight plans between the memory card and the planning tools' files.
#include <iostream>
#include <string>
#include <vector>

#include "crvplan/plan_cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return crvplan_main(args, std::cout, std::cerr);
}
