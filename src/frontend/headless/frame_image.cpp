#include "frontend/headless/frame_image.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/profile.h"
#include "platform/video.h"

namespace {

std::vector<unsigned char> packed_row(int y, bool lit_is_one) {
  const int width = machine().gfx_width;
  std::vector<unsigned char> row(static_cast<std::size_t>((width + 7) / 8), 0);
  for (int x = 0; x < width; ++x)
    if (pal::video_pixel(x, y) == lit_is_one)
      row[static_cast<std::size_t>(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
  return row;
}

}  // namespace

bool write_frame_png(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  const int width = machine().gfx_width;
  const int height = machine().gfx_height;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 1,
               PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    std::vector<unsigned char> row = packed_row(y, true);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

bool write_frame_pbm(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::fprintf(file, "P4\n%d %d\n", machine().gfx_width, machine().gfx_height);
  for (int y = 0; y < machine().gfx_height; ++y) {
    const std::vector<unsigned char> row = packed_row(y, true);
    std::fwrite(row.data(), 1, row.size(), file);
  }
  return std::fclose(file) == 0;
}
