// Writing the graphics frame of video memory as an image file.
#pragma once
#include <string>

// PNG (one bit per pixel, lit pixels white); false when the file cannot be written.
bool write_frame_png(const std::string& path);
// Portable bitmap (P4, lit pixels black as the format has it).
bool write_frame_pbm(const std::string& path);
