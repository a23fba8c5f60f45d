#include "frontend/headless/frame_image.h"

#include <png.h>

#include <cstdio>

#include "platform/profile.h"
#include "platform/video.h"
#include "platform/video_layout.h"

namespace {

// Video memory holds each row as the pictures want it: one bit a pixel, bit 7 leftmost,
// 1 for a lit pixel (white in the PNG's grey, black in the PBM).
const std::uint8_t* memory_row(const pal::VideoGeometry& geometry, int y) {
  return pal::video_memory_bytes() + pal::video_row_offset(geometry, y);
}

bool memory_holds_frame(const pal::VideoGeometry& geometry) {
  return pal::video_memory_size() >= geometry.image_bytes;
}

}  // namespace

bool write_frame_png(const std::string& path) {
  const pal::VideoGeometry geometry = pal::video_geometry(machine());
  if (!memory_holds_frame(geometry)) return false;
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
  png_set_IHDR(png, info, static_cast<png_uint_32>(geometry.width), static_cast<png_uint_32>(geometry.height), 1,
               PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 1);  // frames are small; writing them fast matters more
  png_write_info(png, info);
  for (int y = 0; y < geometry.height; ++y) png_write_row(png, memory_row(geometry, y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

bool write_frame_pbm(const std::string& path) {
  const pal::VideoGeometry geometry = pal::video_geometry(machine());
  if (!memory_holds_frame(geometry)) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::fprintf(file, "P4\n%d %d\n", geometry.width, geometry.height);
  for (int y = 0; y < geometry.height; ++y)
    std::fwrite(memory_row(geometry, y), 1, static_cast<std::size_t>(geometry.bytes_per_row), file);
  return std::fclose(file) == 0;
}
