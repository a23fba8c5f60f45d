// The palmtop BIOS services (interrupt 15h). On the palmtops they set up the machine for
// the program; here there is no such machine, so a call only does what the profile says
// exists: it is recorded, so that tests can see what the program asked for.
#pragma once
#include <cstdint>
#include <vector>

namespace pal {

struct PalmtopCall {
  std::uint8_t function;  // AH
  std::uint16_t value;    // AL or BX, as the function takes it
};

void palmtop_bios(std::uint8_t function, std::uint16_t value);
const std::vector<PalmtopCall>& palmtop_calls();

}  // namespace pal
