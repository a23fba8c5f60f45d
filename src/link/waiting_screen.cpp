#include "link/waiting_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "link/nav_fix.h"
#include "platform/uart.h"
#include "platform/video.h"
#include "ui/screen.h"

namespace {

// Where the source's trouble is said. On a text screen: rows of the screen's width below
// what the verification screen shows. Over the map: under the waiting message, no wider
// than its 19 columns, so that it stays clear of the command menu in the map's top right
// corner and, like the message, is covered by the next frame.
struct ProblemArea {
  int first_row;
  int rows;
  int width;
};
constexpr ProblemArea TEXT_SCREEN_AREA = {9, 4, 38};
constexpr ProblemArea OVER_THE_MAP_AREA = {3, 5, 19};

const ProblemArea& problem_area() { return pal::video_is_graphics() ? OVER_THE_MAP_AREA : TEXT_SCREEN_AREA; }

void print_at(int row, const std::string& text) {
  set_cursor(row, 1);
  print_text(text.c_str());
}

// The text in lines of `width`, broken at blanks where a word fits.
std::vector<std::string> word_lines(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = std::min(text.size(), from + width);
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
std::vector<std::string> problem_lines(const std::string& problem, const ProblemArea& area) {
  const auto width = static_cast<std::size_t>(area.width);
  std::vector<std::string> lines = word_lines(problem, width);
  if (lines.size() <= static_cast<std::size_t>(area.rows)) return lines;
  const std::size_t room = static_cast<std::size_t>(area.rows) * width;
  const std::string tail = problem.size() > room ? "..." + problem.substr(problem.size() - (room - 3)) : problem;
  lines.clear();
  for (std::size_t from = 0; from < tail.size(); from += width) lines.push_back(tail.substr(from, width));
  return lines;
}

}  // namespace

void clear_source_problem() {
  const ProblemArea& area = problem_area();
  for (int row = area.first_row; row < area.first_row + area.rows; ++row)
    print_at(row, std::string(static_cast<std::size_t>(area.width), ' '));
}

void show_waiting(int reason) {
  print_at(2, std::to_string(reason) + "-WAITING FOR NAV");
  // A source that cannot be opened (busy, permission denied, refused) is said in plain
  // words below the message.
  const std::string problem = pal::uart_source_problem();
  if (problem.empty()) return;
  clear_source_problem();
  const ProblemArea& area = problem_area();
  const std::vector<std::string> lines = problem_lines(problem, area);
  for (std::size_t line = 0; line < lines.size(); ++line) print_at(area.first_row + static_cast<int>(line), lines[line]);
}

void show_source_problem_at_once(int reason, std::string& shown) {
  const std::string problem = pal::uart_source_problem();
  if (problem.empty() || problem == shown) return;
  shown = problem;
  show_waiting(reason);
}

void show_fix_diagnosis(const NavFix& fix) {
  const char* texts[] = {fix.lat_text, fix.lon_text, fix.magvar_text, fix.speed_text, fix.track_text};
  for (int i = 0; i < 5; ++i) print_at(3 + i, std::string(">") + texts[i] + "<");
}
