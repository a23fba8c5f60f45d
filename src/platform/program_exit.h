// Ending the program, as DOS function 4Ch: the host restores what it took over (the
// terminal, the window) and writes what it owes (the final snap), then the process ends.
#pragma once

namespace pal {

[[noreturn]] void dos_exit(int status);

}  // namespace pal
