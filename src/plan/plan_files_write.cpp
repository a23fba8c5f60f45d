// Writing a plan file so that a full or write-protected card loses nothing: the block
// goes into a scratch file beside it, is read back, and only then takes the plan file's
// name. An earlier file of that name stays whole until that moment.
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

namespace {

// The block save_flight_plan writes for the current plan, made in memory.
bool plan_block(char (&block)[PLAN_BLOCK_SIZE + 1]) {
  std::memset(block, 0, sizeof block);
  std::FILE* memory = ::fmemopen(block, sizeof block, "wb");
  if (!memory) return false;
  save_flight_plan(memory);  // closes it
  return std::strlen(block) == PLAN_BLOCK_SIZE;
}

// True when the file holds exactly the block.
bool file_holds(const std::string& dos_name, const char (&block)[PLAN_BLOCK_SIZE + 1]) {
  std::FILE* file = pal::dos_fopen(dos_name, "rb");
  if (!file) return false;
  char back[PLAN_BLOCK_SIZE + 1];
  const std::size_t got = std::fread(back, 1, sizeof back, file);
  std::fclose(file);
  return got == PLAN_BLOCK_SIZE && std::memcmp(back, block, PLAN_BLOCK_SIZE) == 0;
}

}  // namespace

int write_plan_file(const char* dos_name) {
  const std::string name = dos_name;
  const std::string stem = name.substr(0, name.find('.'));
  if (!plan_name_ok(stem.c_str()) || name != stem + ".FPM") return 0;
  // "$$$" never ends a plan file, so a scratch file left behind is never listed.
  const std::string scratch = stem + ".$$$";

  char block[PLAN_BLOCK_SIZE + 1];
  if (!plan_block(block)) return 0;
  std::FILE* file = pal::dos_fopen(scratch, "wb");
  if (!file) return 0;
  save_flight_plan(file);  // closes the file
  if (!file_holds(scratch, block)) {
    pal::dos_remove(scratch);
    return 0;
  }
  // One step replaces an earlier file; one spelt otherwise ("kbos.fpm") keeps its
  // spelling, as names are found without regard to case.
  if (pal::dos_rename(scratch, name) != 0) {
    pal::dos_remove(scratch);
    return 0;
  }
  return 1;
}
