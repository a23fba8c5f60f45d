#include "map/panel_layout.h"

#include "platform/profile.h"

// The 640 x 200 screen: the panel fills columns 400 to 639.
const PanelLayout PANEL_LAYOUT_WIDE = {
    .wide_text = true, .value_advance = 16, .small_advance = 8, .line_pitch = 8,
    .screen_bottom = 199, .screen_right = 639, .panel_border = 400, .panel_left = 401,
    .panel_right = 637,
    .sep_strip = 10, .sep_speed = 31, .sep_cdi = 97, .sep_info = 136, .sep_time = 166,
    .sep_vnav = 178,
    .strip = {2, 418, 9, 637}, .prompt = {6, 426},
    .mag_track = {17, 426}, .true_track = {26, 426}, .ground_speed = {17, 554},
    .avg_speed = {26, 554}, .track_degree = {{14, 474}, {23, 474}}, .true_mark = {26, 490},
    .kt_label = {17, 602}, .ka_label = {26, 602}, .speed_marker = {{17, 538}, {26, 538}},
    .cdi_area = {34, 401, 97, 637},
    .from_ident = {38, 426}, .to_ident = {38, 538}, .leg_direct = {38, 516},
    .leg_arrow = {38, 523}, .obs_course = {38, 516}, .obs_degree = {35, 564},
    .cdi_degree = {{44, 474}, {80, 474}}, .cdi_nm = {{47, 602}, {83, 602}},
    .leg_course = {47, 426}, .leg_dist = {47, 506}, .leg_missing_dist = {47, 538},
    .to_brg = {83, 426}, .to_dist = {83, 506}, .to_ete = {92, 426}, .to_eta = {92, 522},
    .needle_area = {52, 401, 77, 638}, .cdi_row = 65, .cdi_centre = 518, .needle_top = 54,
    .needle_bottom = 74, .needle_head = 56, .needle_px_per_nm = 99,
    .deviation_left = {65, 426}, .deviation_right = {65, 582},
    .info_area = {100, 401, 137, 637},
    .info_direct = {104, 423}, .info_arrow = {104, 430}, .info_ident = {104, 442},
    .info_missing = {104, 426}, .info_degree = {110, 474}, .info_nm = {113, 602},
    .total_label = {131, 426},
    .info_radial = {113, 426}, .info_dist = {113, 506}, .info_ete = {122, 426},
    .info_eta = {122, 522}, .info_total = {131, 538},
    .time_label = {143, 426}, .takeoff_label = {152, 426}, .air_label = {161, 426},
    .time_now = {143, 522}, .takeoff_time = {152, 522}, .air_time = {161, 538},
    .vnav_header = {173, 426}, .vnav_ident = {173, 442}, .vnav_alt = {173, 522},
    .scale_line = {185, 426}, .compass_line = {194, 426},
    .popup_right = 399, .popup_margin = 16, .popup_text_inset = 8, .popup_first_row = 8,
    .popup_bottom_pad = 8,
    .status_first_row = 195, .status_col = 6, .status_clear_above = 5,
    .status_clear_below = 3, .status_width = 48, .status_width_target = 88,
    .status_frame_above = 6, .status_frame_bottom = 198,
    .target_only_text = "TARGET ONLY", .fast_track_text = "FAST TRACK",
    .ref_status_strip = false, .ref_status_col = 315, .ref_status_left = 310,
    .ref_status_right = 399, .ref_status_degree_col = 339,
    .ref_status_strip_area = {0, 0, 0, 0}, .ref_status_strip_text = {0, 0},
};

// The 240 x 128 screen: one font of 6 x 6 cells, so the panel's thirteen characters a
// row (columns 157 to 234, centres 160 + 6k) and its eighteen rows of text (centres 6
// rows apart) hold the same contents as the wide panel; degree marks sit beside their
// values instead of above them.
const PanelLayout PANEL_LAYOUT_95LX = {
    .wide_text = false, .value_advance = 6, .small_advance = 6, .line_pitch = 6,
    .screen_bottom = 127, .screen_right = 239, .panel_border = 155, .panel_left = 156,
    .panel_right = 238,
    .sep_strip = 8, .sep_speed = 22, .sep_cdi = 60, .sep_info = 86, .sep_time = 106,
    .sep_vnav = 114,
    .strip = {1, 156, 7, 238}, .prompt = {4, 160},
    .mag_track = {12, 160}, .true_track = {18, 160}, .ground_speed = {12, 208},
    .avg_speed = {18, 208}, .track_degree = {{12, 178}, {18, 178}}, .true_mark = {18, 184},
    .kt_label = {12, 226}, .ka_label = {18, 226}, .speed_marker = {{12, 202}, {18, 202}},
    .cdi_area = {23, 156, 60, 238},
    .from_ident = {26, 160}, .to_ident = {26, 202}, .leg_direct = {26, 190},
    .leg_arrow = {26, 196}, .obs_course = {26, 196}, .obs_degree = {26, 214},
    .cdi_degree = {{32, 178}, {50, 178}}, .cdi_nm = {{32, 226}, {50, 226}},
    .leg_course = {32, 160}, .leg_dist = {32, 190}, .leg_missing_dist = {32, 202},
    .to_brg = {50, 160}, .to_dist = {50, 190}, .to_ete = {56, 160}, .to_eta = {56, 196},
    .needle_area = {35, 156, 46, 238}, .cdi_row = 41, .cdi_centre = 196, .needle_top = 36,
    .needle_bottom = 46, .needle_head = 38, .needle_px_per_nm = 36,
    .deviation_left = {41, 160}, .deviation_right = {41, 220},
    .info_area = {61, 156, 86, 238},
    .info_direct = {64, 160}, .info_arrow = {64, 166}, .info_ident = {64, 172},
    .info_missing = {64, 160}, .info_degree = {70, 178}, .info_nm = {70, 226},
    .total_label = {82, 160},
    .info_radial = {70, 160}, .info_dist = {70, 190}, .info_ete = {76, 160},
    .info_eta = {76, 196}, .info_total = {82, 202},
    .time_label = {90, 160}, .takeoff_label = {96, 160}, .air_label = {102, 160},
    .time_now = {90, 196}, .takeoff_time = {96, 196}, .air_time = {102, 202},
    .vnav_header = {110, 160}, .vnav_ident = {110, 166}, .vnav_alt = {110, 196},
    .scale_line = {118, 160}, .compass_line = {124, 160},
    .popup_right = 154, .popup_margin = 8, .popup_text_inset = 5, .popup_first_row = 5,
    .popup_bottom_pad = 4,
    .status_first_row = 124, .status_col = 5, .status_clear_above = 4,
    .status_clear_below = 2, .status_width = 36, .status_width_target = 36,
    .status_frame_above = 5, .status_frame_bottom = 126,
    .target_only_text = "TARGET", .fast_track_text = "FAST",
    .ref_status_strip = true, .ref_status_col = 0, .ref_status_left = 0,
    .ref_status_right = 0, .ref_status_degree_col = 0,
    .ref_status_strip_area = {1, 1, 8, 154}, .ref_status_strip_text = {5, 5},
};

const PanelLayout& panel_layout() {
  return machine().video_layout == VideoLayout::linear_95lx ? PANEL_LAYOUT_95LX
                                                             : PANEL_LAYOUT_WIDE;
}
