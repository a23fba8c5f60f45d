#include "link/waiting_screen.h"

#include <string>

#include "link/nav_fix.h"
#include "platform/uart.h"
#include "ui/screen.h"

namespace {

constexpr int PROBLEM_ROW = 9;
constexpr int PROBLEM_ROWS = 2;
constexpr int TEXT_WIDTH = 38;

void print_at(int row, const std::string& text) {
  set_cursor(row, 1);
  print_text(text.c_str());
}

}  // namespace

void clear_source_problem() {
  for (int row = PROBLEM_ROW; row < PROBLEM_ROW + PROBLEM_ROWS; ++row) print_at(row, std::string(TEXT_WIDTH, ' '));
}

void show_waiting(int reason) {
  print_at(2, std::to_string(reason) + "-WAITING FOR NAV");
  // A source that cannot be opened (busy, permission denied, refused) is said in plain
  // words, over two rows of the screen's width.
  const std::string problem = pal::uart_source_problem();
  if (problem.empty()) return;
  clear_source_problem();
  for (int line = 0; line < PROBLEM_ROWS; ++line) {
    const std::size_t from = static_cast<std::size_t>(line) * TEXT_WIDTH;
    if (from >= problem.size()) break;
    print_at(PROBLEM_ROW + line, problem.substr(from, TEXT_WIDTH));
  }
}

void show_fix_diagnosis(const NavFix& fix) {
  const char* texts[] = {fix.lat_text, fix.lon_text, fix.magvar_text, fix.speed_text, fix.track_text};
  for (int i = 0; i < 5; ++i) print_at(3 + i, std::string(">") + texts[i] + "<");
}
