#include "support/png_picture.h"

#include <png.h>

#include <cstdio>

PngPicture read_png(const std::string& path) {
  PngPicture picture;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return picture;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return PngPicture{};
  }
  png_init_io(png, file);
  png_read_info(png, info);
  png_set_expand_gray_1_2_4_to_8(png);  // one byte a pixel, 0 or 255
  png_read_update_info(png, info);
  picture.width = static_cast<int>(png_get_image_width(png, info));
  picture.height = static_cast<int>(png_get_image_height(png, info));
  std::vector<unsigned char> row(png_get_rowbytes(png, info));
  for (int y = 0; y < picture.height; ++y) {
    png_read_row(png, row.data(), nullptr);
    std::vector<bool> line;
    for (int x = 0; x < picture.width; ++x) line.push_back(row[static_cast<std::size_t>(x)] != 0);
    picture.white.push_back(line);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return picture;
}
