// The DOS environment of the virtual palmtop. The system's "TZ=GMT0" goes here, never
// into the host's environment, whose zone the DOS clock is based on.
#pragma once
#include <string>

namespace pal {

void dos_putenv(const std::string& assignment);  // "NAME=value"
std::string dos_getenv(const std::string& name);  // empty when unset

}  // namespace pal
