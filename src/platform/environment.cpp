#include "platform/environment.h"

#include <map>

namespace pal {
namespace {
std::map<std::string, std::string>& variables() {
  static std::map<std::string, std::string> environment;
  return environment;
}
}  // namespace

void dos_putenv(const std::string& assignment) {
  const std::size_t equals = assignment.find('=');
  if (equals == std::string::npos) return;
  variables()[assignment.substr(0, equals)] = assignment.substr(equals + 1);
}

std::string dos_getenv(const std::string& name) {
  const auto found = variables().find(name);
  return found == variables().end() ? std::string() : found->second;
}

}  // namespace pal
