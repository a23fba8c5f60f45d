#include "link/waiting_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "link/nav_fix.h"
#include "platform/uart.h"
#include "ui/screen.h"

namespace {

constexpr int PROBLEM_ROW = 9;
constexpr int PROBLEM_ROWS = 4;
constexpr int TEXT_WIDTH = 38;
constexpr std::size_t PROBLEM_CHARS = static_cast<std::size_t>(PROBLEM_ROWS * TEXT_WIDTH);

void print_at(int row, const std::string& text) {
  set_cursor(row, 1);
  print_text(text.c_str());
}

// The text in lines of the screen's width, broken at blanks where a word fits.
std::vector<std::string> word_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = std::min(text.size(), from + TEXT_WIDTH);
    if (end < text.size()) {
      const std::size_t blank = text.rfind(' ', end);
      if (blank != std::string::npos && blank > from) end = blank;
    }
    lines.push_back(text.substr(from, end - from));
    from = end;
    while (from < text.size() && text[from] == ' ') ++from;
  }
  return lines;
}

// What is wrong with the source, over the rows below the waiting message. The words of
// the reason come last ("...: busy, another program has it open") and matter most, so a
// text too long for the rows (a device's long by-id path) loses its beginning instead.
std::vector<std::string> problem_lines(const std::string& problem) {
  std::vector<std::string> lines = word_lines(problem);
  if (lines.size() <= static_cast<std::size_t>(PROBLEM_ROWS)) return lines;
  const std::string tail =
      problem.size() > PROBLEM_CHARS ? "..." + problem.substr(problem.size() - (PROBLEM_CHARS - 3)) : problem;
  lines.clear();
  for (std::size_t from = 0; from < tail.size(); from += TEXT_WIDTH) lines.push_back(tail.substr(from, TEXT_WIDTH));
  return lines;
}

}  // namespace

void clear_source_problem() {
  for (int row = PROBLEM_ROW; row < PROBLEM_ROW + PROBLEM_ROWS; ++row) print_at(row, std::string(TEXT_WIDTH, ' '));
}

void show_waiting(int reason) {
  print_at(2, std::to_string(reason) + "-WAITING FOR NAV");
  // A source that cannot be opened (busy, permission denied, refused) is said in plain
  // words below the message.
  const std::string problem = pal::uart_source_problem();
  if (problem.empty()) return;
  clear_source_problem();
  const std::vector<std::string> lines = problem_lines(problem);
  for (std::size_t line = 0; line < lines.size(); ++line) print_at(PROBLEM_ROW + static_cast<int>(line), lines[line]);
}

void show_source_problem_at_once(int reason, bool& shown) {
  if (shown || pal::uart_source_problem().empty()) return;
  shown = true;
  show_waiting(reason);
}

void show_fix_diagnosis(const NavFix& fix) {
  const char* texts[] = {fix.lat_text, fix.lon_text, fix.magvar_text, fix.speed_text, fix.track_text};
  for (int i = 0; i < 5; ++i) print_at(3 + i, std::string(">") + texts[i] + "<");
}
