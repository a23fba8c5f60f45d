// CHKLIST.MAP on any bytes: the title of every list, and the items of every list found.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "fuzz_input.h"
#include "tools/check_lists_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = fuzz::input_file(data, size);
  if (!file) return 0;
  for (int k = 0; k < CHECK_LISTS; ++k) {
    const char letter = static_cast<char>('A' + k);
    char slot[CHECK_SLOT_ROOM];
    check_list_slot(file, letter, slot);
    if (!find_check_list(file, letter)) continue;
    long positions[CHECK_ITEMS_ROOM];
    const int items = collect_check_items(file, positions);
    char line[CHECK_LINE_ROOM];
    for (int item = 0; item < items; ++item) {
      std::fseek(file, positions[item], SEEK_SET);
      read_check_line(file, line);
    }
  }
  std::fclose(file);
  return 0;
}
