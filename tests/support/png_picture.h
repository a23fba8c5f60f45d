// Reading a PNG back through libpng, to compare frames written by the programs.
#pragma once
#include <string>
#include <vector>

struct PngPicture {
  int width = 0, height = 0;
  std::vector<std::vector<bool>> white;  // [row][column]; empty when the file is unreadable
  bool lit(int x, int y) const { return white[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; }
};

PngPicture read_png(const std::string& path);
