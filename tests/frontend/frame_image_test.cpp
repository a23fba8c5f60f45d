// Frames written as pictures: a PNG read back through libpng, and the PBM, equal the frame.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/headless/frame_image.h"
#include "map/gfx/gfx.h"
#include "platform/profile.h"
#include "platform/video.h"
#include "support/every_machine.h"
#include "support/png_picture.h"

namespace {

class FrameImage : public EveryMachineTest {
 protected:
  void SetUp() override {
    EveryMachineTest::SetUp();
    pal::video_set_mode(GetParam()->graphics_mode);
    std::mt19937 random(7);
    for (int i = 0; i < GetParam()->video_bytes; ++i) gfx_frame_image()[i] = static_cast<std::uint8_t>(random());
    gfx_present();
    // Of this process alone: other test runs may write their frames at the same time.
    dir_ = ::testing::TempDir() + "frame-test-" + std::to_string(getpid());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

TEST_P(FrameImage, APngReadBackEqualsTheFrame) {
  const std::string path = dir_ + "/frame-test-" + GetParam()->program + ".png";
  ASSERT_TRUE(write_frame_png(path));
  const PngPicture picture = read_png(path);
  ASSERT_EQ(picture.width, GetParam()->gfx_width);
  ASSERT_EQ(picture.height, GetParam()->gfx_height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      ASSERT_EQ(picture.lit(x, y), pal::video_pixel(x, y))
          << x << "," << y;
  std::remove(path.c_str());
}

TEST_P(FrameImage, APbmHoldsTheFrameWithLitPixelsBlack) {
  const std::string path = dir_ + "/frame-test-" + GetParam()->program + ".pbm";
  ASSERT_TRUE(write_frame_pbm(path));
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int width = 0, height = 0;
  in >> magic >> width >> height;
  in.get();
  EXPECT_EQ(magic, "P4");
  ASSERT_EQ(width, GetParam()->gfx_width);
  ASSERT_EQ(height, GetParam()->gfx_height);
  const std::string bits((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bits.size(), static_cast<std::size_t>((width + 7) / 8 * height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      ASSERT_EQ((static_cast<std::uint8_t>(bits[static_cast<std::size_t>(y * ((width + 7) / 8) + x / 8)]) >> (7 - x % 8)) & 1,
                pal::video_pixel(x, y) ? 1 : 0);
  std::remove(path.c_str());
}

TEST(FrameImageErrors, AFolderThatCannotBeWrittenIsReported) {
  EXPECT_FALSE(write_frame_png("/nonexistent-folder/frame.png"));
  EXPECT_FALSE(write_frame_pbm("/nonexistent-folder/frame.pbm"));
}

INSTANTIATE_EVERY_MACHINE(FrameImage);

}  // namespace
