#include "map/ref_line_status.h"

#include <cstdio>
#include <cstring>

#include "app/settings.h"
#include "db/fields.h"
#include "map/display_state.h"
#include "map/gfx/gfx.h"
#include "map/panel_layout.h"
#include "nav/geodesy.h"
#include "nav/nav_state.h"

namespace {

constexpr int STATUS_MAX_LINES = 6;
constexpr double STATUS_DIST_LIMIT_NM = 9999;

double runway_end_lat = 0, runway_end_lon = 0;

struct StatusLine {
  char text[32];
  bool degree;  // a bearing: the degree mark follows it
};

struct Bearing {
  double magnetic;
  double dist_nm;
};

Bearing bearing_to(double lat, double lon) {
  Bearing b{};
  double true_brg = 0;
  gc_dist_brg(nav_state.lat, nav_state.lon, lat, lon, b.dist_nm, true_brg, STATUS_DIST_LIMIT_NM);
  b.magnetic = true_brg + nav_state.mag_var;
  norm360(b.magnetic);
  return b;
}

Bearing bearing_to_ref() {
  double magnetic = ref_line.ref_brg + nav_state.mag_var;
  norm360(magnetic);
  return {magnetic, ref_line.ref_dist};
}

// A runway or ILS line is set only after a choice, so its rwy_selected names an end (-1 is
// then the far end of the first runway) or every runway.
bool runway_selected() {
  const RefLine& r = ref_line;
  return (r.ref_type == 'R' || r.ref_type == 'I') && r.rwy_selected != RWY_ALL;
}

const char* approach_kind(std::uint8_t kind) {
  switch (kind & 0x7F) {
    case ILS_KIND_LDA: return "LDA";
    case ILS_KIND_MLS:
    case ILS_KIND_MLS_ALT: return "MLS";
    default: return "LOC";
  }
}

void add_bearing(StatusLine (&lines)[STATUS_MAX_LINES], int& n, Bearing b) {
  std::snprintf(lines[n].text, sizeof lines[n].text, "%3.0f  %4.1fnm", b.magnetic, b.dist_nm);
  lines[n++].degree = true;
}

// The window's lines from the bottom up.
int status_lines(StatusLine (&lines)[STATUS_MAX_LINES]) {
  const RefLine& r = ref_line;
  int n = 0;
  if (runway_selected()) {
    const IlsRecord& ils = r.ils_rec;
    if (r.ref_type == 'I') {
      std::snprintf(lines[n++].text, sizeof lines[0].text, "%s %6.2f", approach_kind(ils.kind),
                    static_cast<double>(ils.freq));
      if (ils.fix_lat != 0) {
        add_bearing(lines, n, bearing_to(from_db_units(ils.fix_lat), from_db_units(ils.fix_lon)));
        if (ils.fix_value != 0)
          std::snprintf(lines[n++].text, sizeof lines[0].text, "%5.5s   %3d", ils.fix_ident,
                        ils.fix_value);
        else
          std::snprintf(lines[n++].text, sizeof lines[0].text, "%5.5s", ils.fix_ident);
      }
    }
    add_bearing(lines, n, bearing_to(runway_end_lat, runway_end_lon));
    std::snprintf(lines[n++].text, sizeof lines[0].text, "%5.5s %3.3s", r.ref_ident, r.rwy_name);
  } else if (std::strchr("LCAH", r.ref_type) && r.ref_type != '\0') {
    add_bearing(lines, n, bearing_to_ref());
    std::snprintf(lines[n++].text, sizeof lines[0].text, "%5.5s", r.ref_ident);
  }
  return n;
}

void draw_window(const PanelLayout& p) {
  StatusLine lines[STATUS_MAX_LINES]{};
  const int count = status_lines(lines);
  if (count == 0) return;
  std::int16_t row = p.status_first_row;
  for (int i = 0; i < count; ++i, row = static_cast<std::int16_t>(row - p.line_pitch)) {
    gfx_clear_rect(static_cast<std::int16_t>(row - p.status_clear_above), p.ref_status_left,
                   static_cast<std::int16_t>(row + p.status_clear_below), p.ref_status_right);
    gfx_draw_text(lines[i].text, 20, row, p.ref_status_col, GFX_DRAW);
    if (lines[i].degree)
      gfx_draw_char(p.degree_mark, static_cast<std::int16_t>(row - 2), p.ref_status_degree_col,
                    GFX_DRAW);
  }
  const auto frame_row = static_cast<std::int16_t>(row + p.line_pitch - p.status_clear_above - 1);
  const auto frame_col = static_cast<std::int16_t>(p.ref_status_left - 1);
  gfx_line(frame_row, frame_col, frame_row, p.ref_status_right, GFX_DRAW);
  gfx_line(frame_row, frame_col, p.status_frame_bottom, frame_col, GFX_DRAW);
}

// The narrow screen's one line at the top of the map.
void draw_strip(const PanelLayout& p) {
  const RefLine& r = ref_line;
  char text[48];
  if (runway_selected()) {
    const Bearing b = bearing_to(runway_end_lat, runway_end_lon);
    std::snprintf(text, sizeof text, "%5.5s RWY%-3.3s %3.0f %4.1f", r.ref_ident, r.rwy_name,
                  b.magnetic, b.dist_nm);
  } else if (r.ref_type != ' ' && std::strchr("LCAH", r.ref_type)) {
    const Bearing b = bearing_to_ref();
    std::snprintf(text, sizeof text, "%5.5s %3.0f %4.1f", r.ref_ident, b.magnetic, b.dist_nm);
  } else {
    return;
  }
  const PanelRect& a = p.ref_status_strip_area;
  gfx_clear_rect(a.top, a.left, a.bottom, a.right);
  gfx_draw_text(text, 40, p.ref_status_strip_text.row, p.ref_status_strip_text.col, GFX_DRAW);
}

}  // namespace

void set_runway_end(double lat, double lon) {
  runway_end_lat = lat;
  runway_end_lon = lon;
}

void draw_ref_status() {
  if (settings.show_refline_status != 'Y') return;
  const PanelLayout& p = panel_layout();
  if (p.ref_status_strip)
    draw_strip(p);
  else
    draw_window(p);
}
