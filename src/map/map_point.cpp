// One map feature: its symbol and ident by type, as the declutter word allows, and the
// nearest airport, which every airport counts for whether it is drawn or not.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/settings.h"
#include "map/declutter.h"
#include "map/display_state.h"
#include "map/gfx/gfx.h"
#include "map/map_data.h"
#include "map/map_frame_layout.h"
#include "map/map_view.h"
#include "nav/nav_state.h"

namespace {

enum class LabelAt : std::uint8_t { beside, below, other_below };

struct PointStyle {
  const Bitmap* symbol;
  std::uint16_t symbol_bit;  // 0: always shown
  std::uint16_t label_bit;
  LabelAt label;
};

using namespace declutter_bit;

// The symbol of each type code, and which bits of the declutter word show it and its ident.
struct TypeStyle {
  std::uint8_t type;
  PointStyle style;
};
const TypeStyle TYPE_STYLES[] = {
    {1, {&SYM_DIAMOND, NDB, NDB_IDENT, LabelAt::beside}},
    {2, {&SYM_FRAMED_CHEQUER, NDB, NDB_IDENT, LabelAt::beside}},
    {3, {&SYM_DIAMOND, NDB, NDB_IDENT, LabelAt::beside}},
    {4, {&SYM_HEXAGON, VOR, VOR_IDENT, LabelAt::beside}},
    {5, {&SYM_FRAMED_HEXAGON, VOR, VOR_IDENT, LabelAt::beside}},
    {6, {&SYM_TWIN, VOR, VOR_IDENT, LabelAt::beside}},
    {18, {&SYM_DIAMOND_RING, AIRPORT, AIRPORT_IDENT, LabelAt::below}},
    {19, {&SYM_CIRCLE, AIRPORT, AIRPORT_IDENT, LabelAt::below}},
    {32, {&SYM_TEE, AIRPORT, AIRPORT_IDENT, LabelAt::below}},
};
// Intersections (129 to 134) and every other type are always shown.
const PointStyle INTERSECTION = {&SYM_TRIANGLE_UP, 0, 0, LabelAt::beside};
const PointStyle OTHER = {&SYM_DOT, 0, 0, LabelAt::other_below};

const PointStyle& style_of(std::uint8_t type) {
  for (const TypeStyle& row : TYPE_STYLES)
    if (row.type == type) return row.style;
  return type >= 129 && type <= 134 ? INTERSECTION : OTHER;
}

// The 95LX plan view's mark for every point it shows.
const Bitmap SYM_STAR = {7, 7, {0x1000, 0x1000, 0x3800, 0xFE00, 0x3800, 0x1000, 0x1000}};

bool is_airport(std::uint8_t type) { return type == 18 || type == 19 || type == 32; }

std::int16_t px(int value) { return screen_coord(value); }

// A label wholly outside the window is passed over by the text drawing itself, which
// still tells it to the trace.
void draw_label(const char* ident, int len, int row, int col) {
  gfx_draw_text(ident, px(len), px(row), px(col), GFX_DRAW);
}

// The label point of a symbol at (row, col).
void label_point(LabelAt at, int len, int row, int col, int& label_row, int& label_col) {
  const MapFrameLayout& layout = map_frame_layout();
  const int centred = col - layout.label_char_half_cols * len;
  switch (at) {
    case LabelAt::beside: label_row = row, label_col = col + layout.label_beside_cols; break;
    case LabelAt::below: label_row = row + layout.label_below_rows, label_col = centred; break;
    case LabelAt::other_below: label_row = row + layout.label_other_below_rows, label_col = centred; break;
  }
}

bool on_declutter(std::uint16_t bit) { return bit == 0 || declutter_on(bit); }

// A symbol wholly outside the window is passed over by the bitmap drawing itself.
void draw_symbol(const Bitmap& symbol, int row, int col) { gfx_draw_bitmap(symbol, px(row), px(col), GFX_DRAW); }

}  // namespace

void draw_map_point(int row0, int col0, int row, int col, std::uint8_t type, const char* ident,
                    double& best, bool special) {
  if (is_airport(type)) {
    const double rows = std::abs(row - row0) / settings.aspect_ratio;
    const double cols = std::abs(col - col0);
    const double d2 = rows * rows + cols * cols;
    if (d2 < best) {
      best = d2;
      std::memcpy(nav_state.nearest_airport, ident, 5);
      nav_state.nearest_airport[5] = '\0';
    }
    // The runway or ILS figure stands for the airport it is drawn on.
    if ((ref_line.ref_type == 'I' || ref_line.ref_type == 'R') && std::memcmp(ident, ref_line.ref_ident, 5) == 0)
      return;
  }
  const ClipWindow& clip = clip_window;
  if (col < clip.clip_left - 10 || col > clip.clip_right + 10 || row < clip.clip_top - 10 ||
      row > clip.clip_bottom + 10)
    return;
  int len = 0;
  while (len < 5 && ident[len] && ident[len] != ' ') ++len;
  const MapFrameLayout& layout = map_frame_layout();

  if (map_pass_plan_view && layout.plan_view_stars) {
    if (!special && (type < 4 || type > 6)) return;
    draw_symbol(SYM_STAR, row, col);
    draw_label(ident, len, row + layout.label_other_below_rows, col - layout.label_char_half_cols * len);
    return;
  }
  int label_row = 0;
  int label_col = 0;
  if (ident[0] == '*') {
    draw_symbol(SYM_CROSS, row, col);
    label_point(LabelAt::below, len, row, col, label_row, label_col);
    draw_label(ident, len, label_row, label_col);
    return;
  }
  const PointStyle& style = style_of(type);
  if (!special && !on_declutter(style.symbol_bit)) return;
  draw_symbol(*style.symbol, row, col);
  if (!special && !on_declutter(style.label_bit)) return;
  label_point(style.label, len, row, col, label_row, label_col);
  draw_label(ident, len, label_row, label_col);
}
