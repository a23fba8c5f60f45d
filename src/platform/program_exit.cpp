#include "platform/program_exit.h"

#include <cstdio>
#include <cstdlib>

#include "platform/host.h"

namespace pal {

void dos_exit(int status) {
  static bool ending = false;  // a host that fails while shutting down ends here again
  if (Host* h = host(); h && !ending) {
    ending = true;
    h->shutdown(status);
    set_host(nullptr);
  }
  std::fflush(nullptr);
  std::exit(status);
}

}  // namespace pal
