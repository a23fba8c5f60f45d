// A plan built with the editor, saved to a plan file, loaded again in a later run and
// flown in map mode in DEMO: its waypoints and legs on the map, its first leg on the CDI.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "map/map_program.h"

namespace {

// The plan's waypoints on the test world, and where each one's label stands from its
// symbol (an airport's centred below it, a navaid's and a fix's beside it).
struct PlanWaypoint {
  const char* ident;
  bool airport;
};
constexpr PlanWaypoint PLAN[] = {{"KTWR", true}, {"TWV", false}, {"ALPHA", false},
                                 {"BRAVO", false}, {"PLN", false}, {"KSML", true}};

struct Point {
  int row, col;
};

// The symbol's point from its label's, on the 640 x 200 screen.
Point symbol_of(const PlanWaypoint& w, const TracedText& label) {
  if (w.airport) return {label.row - 10, label.col + 3 * static_cast<int>(label.text.size())};
  return {label.row, label.col - 12};
}

TEST(PlanFlight, AnEditedPlanSavedToAFileAndLoadedAgainIsFlown) {
  MapProgram p;
  p.settings_at(36, "100  0  0");  // a planned TAS: New opens the editor's table
  // KTWR and TWV by ident, V1 from TWV to PLN (ALPHA, BRAVO, PLN), KSML; then File, Save.
  const ProgramRun built = p.run("fn{Enter}KTWR{Enter}{Enter}{Down}{Enter}TWV{Enter}{Enter}{Down}"
                                 "{Enter}/A{Enter}V1{Enter}PLN{Enter}{Down}{Down}{Down}"
                                 "{Enter}KSML{Enter}{Enter}{snap}{Esc}fsTRIP{Enter}{Esc}{Esc}");
  ASSERT_FALSE(built.snaps.empty()) << built.transcript;
  ASSERT_TRUE(std::filesystem::exists(p.card / "TRIP.FPM")) << built.transcript;

  // Started again without the stored plan: File, Load, the first file; the airports and
  // navaids of the map left out (target only), so that what the map labels is the plan.
  p.settings_at(345, "\xFB\x10");
  const ProgramRun flown = p.run("ffl1{Enter}{Esc}{Esc}{snap}" + MapProgram::demo_keys("KTWR", "330", "120") +
                                 "{wait 2}{snap}{Esc}");
  ASSERT_EQ(flown.snaps.size(), 3u) << flown.transcript;
  EXPECT_EQ(flown.snaps[0].at(0, 0, 10), "KTWR  KSML") << "the plan's name on the main menu";
  ASSERT_NE(flown.snaps[1].header.find("mode=graphics"), std::string::npos) << flown.transcript;

  const std::vector<TracedText> traced = traced_before(flown.transcript, 1);
  std::map<std::string, TracedText> labels;  // the last label of each ident in the map window
  for (const TracedText& t : traced)
    if (t.col < 400 && t.mode == 1 && t.text != "TARGET ONLY") labels[t.text] = t;
  std::vector<std::string> idents;
  for (const auto& [ident, label] : labels) idents.push_back(ident);
  EXPECT_EQ(idents, (std::vector<std::string>{"ALPHA", "BRAVO", "KSML", "KTWR", "PLN", "TWV"}));

  // Each leg is a line between its waypoints' symbols: lit at its middle.
  const Frame frame = frame_of(flown.snaps[1]);
  for (std::size_t k = 0; k + 1 < std::size(PLAN); ++k) {
    if (!labels.count(PLAN[k].ident) || !labels.count(PLAN[k + 1].ident)) continue;
    const Point from = symbol_of(PLAN[k], labels[PLAN[k].ident]);
    const Point to = symbol_of(PLAN[k + 1], labels[PLAN[k + 1].ident]);
    const Point middle = {(from.row + to.row) / 2, (from.col + to.col) / 2};
    EXPECT_GT(frame.lit_in(middle.row - 1, middle.col - 1, middle.row + 1, middle.col + 1), 0)
        << "the leg " << PLAN[k].ident << "-" << PLAN[k + 1].ident;
  }

  // The CDI on the plan's first leg, KTWR to TWV, 3.4 nm.
  auto drawn_at = [&](int row, int col, const std::string& text) {
    for (const TracedText& t : traced)
      if (t.row == row && t.col == col && t.text == text) return true;
    return false;
  };
  EXPECT_TRUE(drawn_at(38, 426, "KTWR ")) << flown.transcript;
  EXPECT_TRUE(drawn_at(38, 538, "TWV  "));
  EXPECT_TRUE(drawn_at(47, 506, "   3.4"));
}

}  // namespace
