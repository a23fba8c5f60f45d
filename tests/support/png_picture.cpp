#include "support/png_picture.h"

#include <png.h>

#include <cstring>

// libpng's simplified reader: no setjmp, so nothing to clean up on the error path.
PngPicture read_png(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return PngPicture{};
  image.format = PNG_FORMAT_GRAY;  // one byte a pixel, 0 or 255
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return PngPicture{};
  }
  PngPicture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  for (int y = 0; y < picture.height; ++y) {
    std::vector<bool> line;
    for (int x = 0; x < picture.width; ++x)
      line.push_back(pixels[static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)] != 0);
    picture.white.push_back(line);
  }
  return picture;
}
