// Writing a plan file so that a full or write-protected card loses nothing: the file is
// replaced whole (pal::dos_replace_file), and an earlier file of that name stays whole
// until the new one is on the card.
#include <cstdio>
#include <cstring>
#include <string>

#include "plan/flight_plan.h"
#include "plan/plan_files.h"
#include "platform/files.h"

bool plan_name_ok(const char* name) {
  const std::size_t length = std::strlen(name);
  if (length == 0 || length > PLAN_NAME_MAX) return false;
  for (std::size_t k = 0; k < length; ++k) {
    const char c = name[k];
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

int write_plan_file(const char* dos_name) {
  const std::string name = dos_name;
  const std::string stem = name.substr(0, name.find('.'));
  if (!plan_name_ok(stem.c_str()) || name != stem + ".FPM") return 0;
  char block[PLAN_BLOCK_SIZE];
  encode_flight_plan(block);
  return pal::dos_replace_file(name, block, sizeof block) ? 1 : 0;
}
