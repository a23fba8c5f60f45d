#include "platform/palmtop_bios.h"

#include "platform/profile.h"

namespace pal {
namespace {
std::vector<PalmtopCall>& calls() {
  static std::vector<PalmtopCall> made;
  return made;
}
}  // namespace

void palmtop_bios(std::uint8_t function, std::uint16_t value) {
  if (!machine().palmtop_services) return;
  calls().push_back({function, value});
}

const std::vector<PalmtopCall>& palmtop_calls() { return calls(); }

}  // namespace pal
