#include "platform/program_exit.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/host.h"

namespace pal {
namespace {

std::string& after_exit_text() {
  static std::string text;
  return text;
}

bool pilot_present = false;

std::vector<std::string (*)()>& texts_at_exit() {
  static std::vector<std::string (*)()> texts;
  return texts;
}

}  // namespace

void tell_after_exit(const std::string& text) { after_exit_text() += text; }

void tell_pilot_after_exit(const std::string& text) {
  if (pilot_present) tell_after_exit(text);
}

void set_pilot_present(bool present) { pilot_present = present; }
bool is_pilot_present() { return pilot_present; }
void tell_at_exit(std::string (*text)()) { texts_at_exit().push_back(text); }

void dos_exit(int status) {
  static bool ending = false;  // a host that fails while shutting down ends here again
  if (Host* h = host(); h && !ending) {
    ending = true;
    h->shutdown(status);
    set_host(nullptr);
  }
  for (std::string (*text)() : texts_at_exit()) after_exit_text() += text();
  texts_at_exit().clear();
  std::fputs(after_exit_text().c_str(), stderr);
  std::fflush(nullptr);
  std::exit(status);
}

}  // namespace pal
