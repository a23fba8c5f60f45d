// The headless front-end's key script (--keys FILE) on any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "frontend/headless/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  parse_key_script(std::string(reinterpret_cast<const char*>(data), size), error);
  return 0;
}
