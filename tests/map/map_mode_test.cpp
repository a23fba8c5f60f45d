// Map mode as the pilot flies it: entering and leaving, frames that move with the
// aircraft, the command menu, the take-off and landing questions.
#include <gtest/gtest.h>

#include "map/map_program.h"

namespace {

TEST(MapMode, DemoEntersDrawsMovesAndLeaves) {
  MapProgram p;
  const ProgramRun r = p.run(MapProgram::demo_keys("KTWR", "090", "300") + "{wait 2}{snap}{wait 30}{snap}{Esc}{wait 1}{snap}");
  ASSERT_EQ(r.snaps.size(), 4u) << r.transcript;
  ASSERT_NE(r.snaps[0].header.find("mode=graphics"), std::string::npos) << r.transcript;
  const Frame first = frame_of(r.snaps[0]);
  const Frame later = frame_of(r.snaps[1]);
  ASSERT_EQ(first.width, 640);
  EXPECT_GT(first.lit_in(1, 1, 198, 399), 100) << "the map shows the test world";
  EXPECT_NE(first.pixels, later.pixels) << "2.5 nm further east the map has moved";
  // Esc on the empty strip: back on the main menu, no logbook question in DEMO mode.
  EXPECT_NE(r.snaps[2].header.find("mode=text"), std::string::npos);
  EXPECT_TRUE(r.snaps[2].contains("Op Mode")) << r.transcript;
}

}  // namespace
