// Where a pixel of the graphics screen lives in video memory, for the profile's layout:
// the one rule the BIOS video service, the frame image and the front-ends share.
#pragma once
#include "platform/profile.h"

namespace pal {

struct VideoGeometry {
  int width;          // pixels
  int height;
  int bytes_per_row;
  bool interlaced;    // CGA: even rows from byte 0, odd rows from byte 8192
  int image_bytes;
};

inline VideoGeometry video_geometry(const MachineProfile& profile) {
  return {profile.gfx_width, profile.gfx_height, profile.gfx_width / 8,
          profile.video_layout == VideoLayout::cga_interlaced, profile.video_bytes};
}

// The offset of row y's first byte; y within the screen.
inline int video_row_offset(const VideoGeometry& geometry, int y) {
  if (geometry.interlaced) return (y & 1) * 8192 + (y >> 1) * geometry.bytes_per_row;
  return y * geometry.bytes_per_row;
}

}  // namespace pal
