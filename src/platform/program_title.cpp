#include "platform/program_title.h"

#include "platform/profile.h"

namespace pal {
namespace {

struct TitleState {
  std::string details;
  std::uint64_t generation = 0;
};

TitleState& state() {
  static TitleState title;
  return title;
}

}  // namespace

void set_program_title_details(const std::string& details) {
  TitleState& title = state();
  title.details = details;
  ++title.generation;
}

std::string program_title() {
  const TitleState& title = state();
  std::string text = std::string("CORVANE ") + machine().program;
  if (!title.details.empty()) text += " - " + title.details;
  return text;
}

std::uint64_t program_title_generation() { return state().generation; }

}  // namespace pal
