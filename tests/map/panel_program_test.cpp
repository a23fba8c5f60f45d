// The panel, the command strip and the map commands in the running programs, headless,
// on the test world in DEMO mode: what the pilot types and what the panel then says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "map/map_program.h"

namespace {

// The last "text" trace line drawn at (row, col) before the end of the transcript.
std::string traced_at(const std::string& transcript, int row, int col) {
  const std::regex line("text " + std::to_string(row) + " " + std::to_string(col) + R"re( -?\d+ "(.*)")re");
  std::string found = "(none)";
  for (std::sregex_iterator it(transcript.begin(), transcript.end(), line), end; it != end; ++it)
    found = (*it)[1];
  return found;
}

TEST(PanelProgram, DemoFlightShowsThePanel) {
  MapProgram p;
  const ProgramRun r = p.run(MapProgram::demo_keys("KTWR", "090", "120") + "{wait 5}{snap}");
  if (const char* keep = std::getenv("CRV_KEEP_FRAMES")) std::filesystem::copy(p.frames.path(), keep,
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(traced_at(r.transcript, 26, 426), " 90") << r.transcript;
  EXPECT_EQ(traced_at(r.transcript, 17, 426), "===");
  EXPECT_EQ(traced_at(r.transcript, 17, 554), "120");
  EXPECT_EQ(traced_at(r.transcript, 38, 426), "NO CDI INFO");
  EXPECT_EQ(traced_at(r.transcript, 6, 426), ":");
}

}  // namespace
