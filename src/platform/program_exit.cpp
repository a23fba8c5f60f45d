#include "platform/program_exit.h"

#include <cstdio>
#include <cstdlib>

#include "platform/host.h"

namespace pal {
namespace {

std::string& after_exit_text() {
  static std::string text;
  return text;
}

bool pilot_present = false;

}  // namespace

void tell_after_exit(const std::string& text) { after_exit_text() += text; }

void tell_pilot_after_exit(const std::string& text) {
  if (pilot_present) tell_after_exit(text);
}

void set_pilot_present(bool present) { pilot_present = present; }

void dos_exit(int status) {
  static bool ending = false;  // a host that fails while shutting down ends here again
  if (Host* h = host(); h && !ending) {
    ending = true;
    h->shutdown(status);
    set_host(nullptr);
  }
  std::fputs(after_exit_text().c_str(), stderr);
  std::fflush(nullptr);
  std::exit(status);
}

}  // namespace pal
