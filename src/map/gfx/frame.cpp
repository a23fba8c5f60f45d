#include <algorithm>
#include <cstring>

#include "map/gfx/frame.h"
#include "map/gfx/gfx.h"
#include "platform/map_layout.h"
#include "platform/profile.h"
#include "platform/video.h"

ClipWindow clip_window = {0, 0, 199, 639};
std::int16_t gfx_context = 0;
double gfx_aspect_ratio = 1.0;

namespace gfx_detail {
namespace {

constexpr int LARGEST_IMAGE_BYTES = 16384;
std::uint8_t frame_image[LARGEST_IMAGE_BYTES];

// One save slot per drawing context: the main loop's and the keyboard handler's.
ClipWindow saved_clip[2] = {};

int context_slot() { return gfx_context != 0 ? 1 : 0; }

// Calls span(offset of the row's first byte of the rectangle, byte count, mask of the
// first byte, mask of the last byte) for each row of a rectangle already on the screen.
template <typename Span>
void for_each_row_span(const FrameLayout& layout, const PixelBounds& rect, Span span) {
  if (rect.top > rect.bottom || rect.left > rect.right) return;
  const int* const row_offset = layout.row_offsets;
  const int first_byte = rect.left / 8;
  const int byte_count = rect.right / 8 - first_byte + 1;
  const auto first_mask = static_cast<std::uint8_t>(0xFFu >> (rect.left % 8));
  const auto last_mask = static_cast<std::uint8_t>(0xFFu << (7 - rect.right % 8));
  for (int y = rect.top; y <= rect.bottom; ++y)
    span(row_offset[y] + first_byte, byte_count, first_mask, last_mask);
}

}  // namespace

// Worked out again whenever the machine changes (the tests switch between them).
const FrameLayout& frame_layout() {
  static const MachineProfile* profile_of_layout = nullptr;
  static FrameLayout layout{};
  const MachineProfile& profile = machine();
  if (profile_of_layout != &profile) {
    profile_of_layout = &profile;
    layout.geometry = pal::video_geometry(profile);
    layout.geometry.image_bytes = std::min(layout.geometry.image_bytes, LARGEST_IMAGE_BYTES);
    layout.geometry.height = std::min(layout.geometry.height, MOST_ROWS);
    for (int y = 0; y < layout.geometry.height; ++y)
      layout.row_offsets[y] = pal::video_row_offset(layout.geometry, y);
  }
  return layout;
}

}  // namespace gfx_detail

using namespace gfx_detail;

ClipWindow gfx_full_screen() {
  const MachineProfile& profile = machine();
  return {0, 0, static_cast<std::int16_t>(profile.gfx_height - 1),
          static_cast<std::int16_t>(profile.gfx_width - 1)};
}

ClipWindow gfx_map_window() {
  const MapGeometry& g = map_geometry();
  return {static_cast<std::int16_t>(g.window_top), static_cast<std::int16_t>(g.window_left),
          static_cast<std::int16_t>(g.window_bottom), static_cast<std::int16_t>(g.window_right)};
}

void gfx_set_clip(const ClipWindow& window) { clip_window = window; }

void gfx_save_clip() { saved_clip[context_slot()] = clip_window; }
void gfx_restore_clip() { clip_window = saved_clip[context_slot()]; }

std::uint8_t* gfx_frame_image() { return frame_image; }

void gfx_present() {
  const int bytes = std::min(frame_geometry().image_bytes, pal::video_memory_size());
  std::memcpy(pal::video_memory(), frame_image, static_cast<std::size_t>(bytes));
  const FrameGeometry& geometry = frame_geometry();
  pal::video_memory_rewritten(0, 0, geometry.height - 1, geometry.width - 1);
}

void gfx_present_rect(std::int16_t top, std::int16_t left, std::int16_t bottom,
                      std::int16_t right) {
  std::uint8_t* video = pal::video_memory();
  const int video_size = pal::video_memory_size();
  const FrameLayout& layout = frame_layout();
  if (video_size < layout.geometry.image_bytes) return;
  const auto merge = [&](int i, std::uint8_t mask) {
    video[i] = static_cast<std::uint8_t>((video[i] & ~mask) | (frame_image[i] & mask));
  };
  const PixelBounds rect = on_screen(layout, top, left, bottom, right);
  for_each_row_span(layout, rect, [&](int offset, int count, std::uint8_t first_mask, std::uint8_t last_mask) {
    if (count == 1) return merge(offset, first_mask & last_mask);
    merge(offset, first_mask);
    std::memcpy(video + offset + 1, frame_image + offset + 1, static_cast<std::size_t>(count - 2));
    merge(offset + count - 1, last_mask);
  });
  pal::video_memory_rewritten(rect.top, rect.left, rect.bottom, rect.right);
}

void gfx_clear_rect(std::int16_t top, std::int16_t left, std::int16_t bottom,
                    std::int16_t right) {
  const FrameLayout& layout = frame_layout();
  for_each_row_span(layout, on_screen(layout, top, left, bottom, right),
                    [](int offset, int count, std::uint8_t first_mask, std::uint8_t last_mask) {
                      std::uint8_t* bytes = frame_image + offset;
                      if (count == 1) {
                        bytes[0] = static_cast<std::uint8_t>(bytes[0] & ~(first_mask & last_mask));
                        return;
                      }
                      bytes[0] = static_cast<std::uint8_t>(bytes[0] & ~first_mask);
                      std::memset(bytes + 1, 0, static_cast<std::size_t>(count - 2));
                      bytes[count - 1] = static_cast<std::uint8_t>(bytes[count - 1] & ~last_mask);
                    });
}
