// The declutter status window over the map's lower left corner: which classes of the map
// are switched off, one line each from the bottom up.
#include "app/settings.h"
#include "map/declutter.h"
#include "map/info_panel.h"
#include "map/panel_text.h"

namespace {

constexpr double SUA_MIN_SCALE_NM = 10.0;

}  // namespace

void draw_declutter_status() {
  const PanelLayout& p = panel_layout();
  const std::uint16_t flags = settings.declutter;
  const bool target_only = (flags & declutter_bit::TARGET_ONLY) != 0;
  const std::int16_t width = target_only ? p.status_width_target : p.status_width;
  const auto strip_right = static_cast<std::int16_t>(width + 2);
  const char* lines[7];
  int count = 0;
  if (target_only) {
    lines[count++] = p.target_only_text;
  } else {
    if (!(flags & declutter_bit::AIRPORT)) lines[count++] = "NO A/P";
    if (!(flags & declutter_bit::NDB)) lines[count++] = "NO NDB";
    if (!(flags & declutter_bit::VOR)) lines[count++] = "NO VOR";
    if (!(flags & declutter_bit::SUA) || settings.map_scale < SUA_MIN_SCALE_NM)
      lines[count++] = "NO SUA";
  }
  if (!(flags & declutter_bit::FLIGHT_PLAN)) lines[count++] = "NO FP";
  if (!(flags & (declutter_bit::COMPASS | declutter_bit::FLIGHT_PLAN)) && target_only)
    lines[count++] = p.fast_track_text;
  if (count == 0) return;

  std::int16_t row = p.status_first_row;
  for (int i = 0; i < count; ++i, row = static_cast<std::int16_t>(row - p.line_pitch)) {
    gfx_clear_rect(static_cast<std::int16_t>(row - p.status_clear_above), 1,
                   static_cast<std::int16_t>(row + p.status_clear_below), strip_right);
    gfx_draw_text(lines[i], 20, row, p.status_col, GFX_DRAW);
  }
  const auto last = static_cast<std::int16_t>(row + p.line_pitch);
  const auto frame_row = static_cast<std::int16_t>(last - p.status_clear_above - 1);
  gfx_line(frame_row, 1, frame_row, strip_right, GFX_DRAW);
  gfx_line(frame_row, strip_right, p.status_frame_bottom, strip_right, GFX_DRAW);
}

void save_declutter() { write_declutter(settings.declutter); }
