// Where everything of the information panel and of the small windows over the map sits on
// one machine's graphics screen (the map layout of its profile). Points are (row, col) of
// a text's first character as the graphics primitives take them. The 640 x 200 screen of the
// HP 100LX and the PC has one table, the HP 95LX's 240 x 128 screen the other; the folder
// README shows both.
#pragma once
#include <cstdint>

struct PanelPoint {
  std::int16_t row;
  std::int16_t col;
};

struct PanelRect {
  std::int16_t top, left, bottom, right;
};

struct PanelLayout {
  bool wide_text;             // values are drawn in double-width characters
  std::int16_t value_advance;  // columns from one value character to the next
  std::int16_t small_advance;  // the same for small text
  std::int16_t line_pitch;     // rows from one small text line to the next (windows)
  // Glyphs and unit texts the machine's font holds (the 6 x 6 font has no lower case and
  // no arrows).
  char degree_mark, arrow_right, arrow_up, arrow_down;
  const char* kt_text;
  const char* ka_text;
  const char* nm_text;

  // The frame: screen border, the map/panel border and the separators across the panel.
  std::int16_t screen_bottom, screen_right, panel_border;
  std::int16_t sep_strip, sep_speed, sep_cdi, sep_info, sep_time, sep_vnav;

  // Command strip.
  PanelRect strip;          // cleared behind the prompt
  PanelPoint prompt;

  // Track and speed.
  PanelPoint mag_track, true_track, ground_speed, avg_speed;
  PanelPoint track_degree[2];  // small degree marks
  PanelPoint true_mark;        // "T"
  PanelPoint kt_label, ka_label;
  PanelPoint speed_marker[2];  // the arrow beside the speed in use

  // CDI header.
  PanelRect cdi_area;
  PanelPoint from_ident, to_ident, leg_direct, leg_arrow;  // "FROM D-> TO"
  PanelPoint obs_course, obs_degree;
  PanelPoint cdi_degree[2];
  PanelPoint cdi_nm[2];

  // CDI values.
  PanelPoint leg_course, leg_dist, leg_missing_dist;
  PanelPoint to_brg, to_dist, to_ete, to_eta;
  PanelRect needle_area;
  std::int16_t cdi_row, cdi_centre;  // the scale's centre
  std::int16_t needle_top, needle_bottom, needle_head;
  std::int16_t needle_px_per_nm;     // full scale is 1 nm either side
  PanelPoint deviation_left, deviation_right;

  // Information waypoint.
  PanelRect info_area;
  PanelPoint info_direct, info_arrow, info_ident, info_missing;
  PanelPoint info_degree, info_nm, total_label;
  PanelPoint info_radial, info_dist, info_ete, info_eta, info_total;

  // Clock times.
  PanelPoint time_label, takeoff_label, air_label;
  PanelPoint time_now, takeoff_time, air_time;

  // VNAV.
  PanelPoint vnav_header, vnav_ident, vnav_alt;

  // Scale and compass.
  PanelPoint scale_line, compass_line;

  // The popup window in the map's top right corner: its box runs from popup_right -
  // popup_margin - small_advance x (longest line) to popup_right and from popup_top down
  // (a box below the map window's top row has a top edge of its own), its first line is
  // centred popup_text_inset columns right of the box's left edge on popup_first_row, and
  // its bottom edge lies popup_bottom_pad rows below the last line.
  std::int16_t popup_right, popup_margin, popup_text_inset, popup_top, popup_first_row,
      popup_bottom_pad;

  // The declutter status window over the map's lower left corner: lines from the bottom
  // up, each on a strip cleared from clear_above rows above to clear_below rows below its
  // text point; the frame's top line lies one row above the last strip.
  std::int16_t status_first_row, status_col, status_clear_above, status_clear_below;
  std::int16_t status_width, status_width_target, status_frame_bottom;
  const char* target_only_text;
  const char* fast_track_text;

  // The reference-line status window over the map's lower right corner; on the narrow
  // screen it is one strip at the top of the map, above the popup window.
  bool ref_status_strip;
  std::int16_t ref_status_col, ref_status_left, ref_status_right, ref_status_degree_col;
  PanelRect ref_status_strip_area;
  PanelPoint ref_status_strip_text;
};

// The layout of this machine's graphics screen.
const PanelLayout& panel_layout();
