// The test card through each program's headless front-end: the frame written as a PNG is
// the card of that machine's geometry, and its text is traced.
#include <gtest/gtest.h>

#include <cstring>

#include "map/gfx/gfx.h"
#include "map/gfx/test_card.h"
#include "platform/profile.h"
#include "support/png_picture.h"
#include "support/program_run.h"

namespace {

struct CardCase {
  const char* program;
  const MachineProfile* profile;
  const char* title_line;
};

class TestCard : public ::testing::TestWithParam<CardCase> {
 protected:
  void TearDown() override { set_machine(machine_profile_100); }
};

TEST_P(TestCard, EveryFrontEndsFrameIsTheCardOfThisMachine) {
  TempDir card, program_dir, frames;
  const ProgramRun run = run_program(GetParam().program, "{snap}", card.path(), program_dir.path(),
                                     {"--test-card", "--trace-text", "--frames", frames.path().string()});
  ASSERT_EQ(run.status, 3) << run.errors;
  ASSERT_FALSE(run.snaps.empty());
  const std::string header = run.snaps.front().header;
  const std::string expected_file = (frames / "frame-0001.png").string();
  EXPECT_EQ(header, "=== snap 1 t=12:00:00 mode=graphics file=" + expected_file);
  EXPECT_NE(run.transcript.find(GetParam().title_line), std::string::npos) << run.transcript;

  set_machine(*GetParam().profile);
  std::memset(gfx_frame_image(), 0, 16384);
  draw_test_card();
  const PngPicture picture = read_png(expected_file);
  ASSERT_EQ(picture.width, GetParam().profile->gfx_width);
  ASSERT_EQ(picture.height, GetParam().profile->gfx_height);
  const int bytes_per_row = picture.width / 8;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const int offset = GetParam().profile->video_layout == VideoLayout::cga_interlaced
                             ? (y % 2) * 8192 + y / 2 * bytes_per_row + x / 8
                             : y * bytes_per_row + x / 8;
      ASSERT_EQ(picture.lit(x, y), ((gfx_frame_image()[offset] >> (7 - x % 8)) & 1) != 0) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, TestCard,
                         ::testing::Values(CardCase{"crv100", &machine_profile_100, "text 6 7 1 \"TEST CARD CRV100\""},
                                           CardCase{"crv95", &machine_profile_95, "text 1 2 1 \"TEST CARD CRV95\""},
                                           CardCase{"crvpc", &machine_profile_pc, "text 6 7 1 \"TEST CARD CRVPC\""}),
                         [](const auto& card_case) { return std::string(card_case.param.program); });

}  // namespace
