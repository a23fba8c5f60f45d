#include "platform/program_exit.h"

#include <cstdio>
#include <cstdlib>

#include "platform/host.h"

namespace pal {

void dos_exit(int status) {
  if (Host* h = host()) {
    set_host(nullptr);  // a host that fails while shutting down cannot come back here
    h->shutdown(status);
  }
  std::fflush(nullptr);
  std::exit(status);
}

}  // namespace pal
