// Drawing the cached airspace: each airspace's origin placed exactly, its elements from
// the origin with the table sine, turned by the up bearing at the origin.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "app/settings.h"
#include "map/airspace.h"
#include "map/declutter.h"
#include "map/gfx/gfx.h"
#include "map/map_frame_layout.h"
#include "map/map_view.h"
#include "nav/geodesy.h"
#include "ui/screen.h"

namespace {

std::int16_t px(int value) { return screen_coord(value); }

std::int16_t radius_px(const SuaElement& e) {
  return screen_coord(static_cast<int>(std::min(e.radius * map_view.px_per_nm / 100, 1e6)));
}

// "ABC/12": ABC above the point, 12 below it, centred under ABC.
void draw_label(const SuaElement& e, int row, int col) {
  const MapFrameLayout& layout = map_frame_layout();
  char text[SuaElement::LABEL_SIZE + 1];
  std::memcpy(text, e.label_text, SuaElement::LABEL_SIZE);
  text[SuaElement::LABEL_SIZE] = '\0';
  trim("lr", text);
  const int anchor = col - layout.sua_label_anchor_cols;
  char* slash = std::strchr(text, '/');
  if (slash) {
    *slash = '\0';
    const char* second = slash + 1;
    const int first_len = static_cast<int>(std::strlen(text));
    const int second_len = static_cast<int>(std::strlen(second));
    gfx_draw_text(second, px(second_len), px(row + layout.sua_label_line_rows),
                  px(anchor + (first_len - second_len) * layout.sua_label_char_cols), GFX_DRAW);
  }
  gfx_draw_text(text, px(static_cast<int>(std::strlen(text))), px(row - layout.sua_label_line_rows),
                px(anchor), GFX_DRAW);
}

void draw_element(const SuaElement& e, int row0, int col0, const PolarReference& origin) {
  const std::uint8_t kind = map_view.tca_border_only ? e.kind : static_cast<std::uint8_t>(std::toupper(e.kind));
  const ScreenOffset p = polar_reference_offset(origin, e.dist, e.brg);
  const int row = row0 + p.drow;
  const int col = col0 + p.dcol;
  const double up = origin.up_brg_deg;
  switch (kind) {
    case SUA_CIRCLE: gfx_arc(px(row), px(col), radius_px(e), 0.0, 0.0, up); break;
    case SUA_ARC: gfx_arc(px(row), px(col), radius_px(e), e.arc_start, e.arc_end, up); break;
    case SUA_LINE: {
      const ScreenOffset q = polar_reference_offset(origin, e.dist, e.brg, e.dist2, e.brg2);
      gfx_line(px(row), px(col), px(row0 + q.drow), px(col0 + q.dcol), GFX_DRAW);
      break;
    }
    case SUA_LABEL: draw_label(e, row, col); break;
    default: break;
  }
}

// One airspace: its elements placed from its origin, turned by the up bearing there.
void draw_airspace(const SuaHeader& h, int row0, int col0, double lat, double lon, double track) {
  const PolarReference origin = polar_reference(lat, lon, track, h.origin_lat, h.origin_lon);
  for (int e = h.first_element; e < h.first_element + h.element_count; ++e)
    draw_element(sua_cache.sua_elements[e], row0, col0, origin);
}

bool sua_shown() { return (settings.declutter & declutter_bit::SUA) != 0; }

}  // namespace

void sua_frame_begin(int row0, int col0, double lat, double lon, double track) {
  sua_cache.frame = SuaFrame{.open = true, .row0 = row0, .col0 = col0, .lat = lat, .lon = lon, .track = track,
                             .reloaded_copies = 0};
}

void draw_sua(int row0, int col0, double lat, double lon, double track, int /*mag_var*/) {
  const SuaCache& c = sua_cache;
  if (sua_shown())
    for (std::uint16_t k = 0; k < c.sua_count; ++k)
      if (sua_overlaps_view(c.sua_headers[k])) draw_airspace(c.sua_headers[k], row0, col0, lat, lon, track);
  sua_cache.frame = SuaFrame{};
}

void draw_sua_before_drop(const SuaHeader& header) {
  const SuaFrame& f = sua_cache.frame;
  if (f.open && sua_shown() && sua_overlaps_view(header)) draw_airspace(header, f.row0, f.col0, f.lat, f.lon, f.track);
}
