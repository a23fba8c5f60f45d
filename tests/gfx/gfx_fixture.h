// A clean frame on a chosen machine, and reading its pixels by the layout's own rule.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "map/gfx/gfx.h"
#include "platform/profile.h"
#include "platform/video.h"

using Pixel = std::pair<int, int>;  // row, column
using PixelSet = std::set<Pixel>;

class GfxTest : public ::testing::Test {
 protected:
  void use_machine(const MachineProfile& profile) {
    set_machine(profile);
    pal::video_set_mode(profile.graphics_mode);
    std::memset(gfx_frame_image(), 0, 16384);
    gfx_set_clip(gfx_full_screen());
    gfx_context = 0;
    gfx_aspect_ratio = 1.0;
  }
  void SetUp() override { use_machine(machine_profile_100); }
  void TearDown() override { set_machine(machine_profile_100); }

  static std::size_t offset_of(int row, int col) {
    if (machine().video_layout == VideoLayout::cga_interlaced)
      return static_cast<std::size_t>((row % 2 ? 8192 + (row - 1) / 2 * 80 : row / 2 * 80) + col / 8);
    return static_cast<std::size_t>(row * 30 + col / 8);
  }
  static bool lit(int row, int col) {
    return (gfx_frame_image()[offset_of(row, col)] >> (7 - col % 8)) & 1;
  }
  static void light(int row, int col) {
    gfx_frame_image()[offset_of(row, col)] |= static_cast<std::uint8_t>(0x80 >> (col % 8));
  }
  static PixelSet lit_pixels() {
    PixelSet pixels;
    for (int r = 0; r < machine().gfx_height; ++r)
      for (int c = 0; c < machine().gfx_width; ++c)
        if (lit(r, c)) pixels.insert({r, c});
    return pixels;
  }
  // The lit pixels of rows top.. as "#" and ".", columns left.. , for readable failures.
  static std::vector<std::string> picture(int top, int left, int rows, int cols) {
    std::vector<std::string> lines;
    for (int r = top; r < top + rows; ++r) {
      std::string line;
      for (int c = left; c < left + cols; ++c) line += lit(r, c) ? '#' : '.';
      lines.push_back(line);
    }
    return lines;
  }
  static void fill_frame(std::uint8_t value) { std::memset(gfx_frame_image(), value, machine().video_bytes); }
};
