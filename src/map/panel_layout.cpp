#include "map/panel_layout.h"

#include "platform/profile.h"

namespace {

// One row per map layout of the machine profiles.
constexpr PanelLayout PANEL_LAYOUTS[] = {
// wide: the 640 x 200 screen; the panel fills columns 400 to 639.
{
    .wide_text = true, .value_advance = 16, .small_advance = 8, .line_pitch = 8,
    .degree_mark = 'o', .arrow_right = 0x1A, .arrow_up = 0x18, .arrow_down = 0x19,
    .kt_text = "kt", .ka_text = "ka", .nm_text = "nm",
    .screen_bottom = 199, .screen_right = 639, .panel_border = 400,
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
    .popup_right = 399, .popup_margin = 16, .popup_text_inset = 8, .popup_top = 1,
    .popup_first_row = 8, .popup_bottom_pad = 8,
    .status_first_row = 195, .status_col = 6, .status_clear_above = 5,
    .status_clear_below = 3, .status_width = 48, .status_width_target = 88,
    .status_frame_bottom = 198,
    .target_only_text = "TARGET ONLY", .fast_track_text = "FAST TRACK",
    .ref_status_strip = false, .ref_status_col = 315, .ref_status_left = 310,
    .ref_status_right = 399, .ref_status_degree_col = 339,
    .ref_status_strip_area = {0, 0, 0, 0}, .ref_status_strip_text = {0, 0},
},
// small_95lx: the 240 x 128 screen. Its one font of 6 x 6 cells is drawn one pixel down
// and right of the point given, so text points here are a cell's top-left corner less
// one. The panel's thirteen characters a row (cells from column 157, 6 apart) and its
// eighteen rows of text (6 apart) hold the same contents as the wide panel; degree marks
// sit beside their values instead of above them.
{
    .wide_text = false, .value_advance = 6, .small_advance = 6, .line_pitch = 6,
    .degree_mark = '*', .arrow_right = '>', .arrow_up = '+', .arrow_down = '-',
    .kt_text = "KT", .ka_text = "KA", .nm_text = "NM",
    .screen_bottom = 127, .screen_right = 239, .panel_border = 155,
    .sep_strip = 8, .sep_speed = 22, .sep_cdi = 60, .sep_info = 86, .sep_time = 106,
    .sep_vnav = 114,
    .strip = {1, 156, 7, 238}, .prompt = {0, 156},
    .mag_track = {8, 156}, .true_track = {14, 156}, .ground_speed = {8, 204},
    .avg_speed = {14, 204}, .track_degree = {{8, 174}, {14, 174}}, .true_mark = {14, 180},
    .kt_label = {8, 222}, .ka_label = {14, 222}, .speed_marker = {{8, 198}, {14, 198}},
    .cdi_area = {23, 156, 60, 238},
    .from_ident = {22, 156}, .to_ident = {22, 198}, .leg_direct = {22, 186},
    .leg_arrow = {22, 192}, .obs_course = {22, 192}, .obs_degree = {22, 210},
    .cdi_degree = {{28, 174}, {46, 174}}, .cdi_nm = {{28, 222}, {46, 222}},
    .leg_course = {28, 156}, .leg_dist = {28, 186}, .leg_missing_dist = {28, 198},
    .to_brg = {46, 156}, .to_dist = {46, 186}, .to_ete = {52, 156}, .to_eta = {52, 192},
    .needle_area = {35, 156, 46, 238}, .cdi_row = 41, .cdi_centre = 196, .needle_top = 36,
    .needle_bottom = 46, .needle_head = 38, .needle_px_per_nm = 36,
    .deviation_left = {37, 156}, .deviation_right = {37, 216},
    .info_area = {61, 156, 86, 238},
    .info_direct = {60, 156}, .info_arrow = {60, 162}, .info_ident = {60, 168},
    .info_missing = {60, 156}, .info_degree = {66, 174}, .info_nm = {66, 222},
    .total_label = {78, 156},
    .info_radial = {66, 156}, .info_dist = {66, 186}, .info_ete = {72, 156},
    .info_eta = {72, 192}, .info_total = {78, 198},
    .time_label = {86, 156}, .takeoff_label = {92, 156}, .air_label = {98, 156},
    .time_now = {86, 192}, .takeoff_time = {92, 192}, .air_time = {98, 198},
    .vnav_header = {106, 156}, .vnav_ident = {106, 162}, .vnav_alt = {106, 192},
    .scale_line = {114, 156}, .compass_line = {120, 156},
    // The popup hangs below the reference-line status strip (rows 1 to 8), closed by a
    // line of its own on its top row.
    .popup_right = 154, .popup_margin = 8, .popup_text_inset = 1, .popup_top = 9,
    .popup_first_row = 10, .popup_bottom_pad = 7,
    // Each declutter strip is one text line high, the cell's six rows, so that the next
    // line's strip above never clears the top row of the text below it; the first cell
    // fills the map window's last rows, 121 to 126.
    .status_first_row = 120, .status_col = 2, .status_clear_above = -1,
    .status_clear_below = 6, .status_width = 36, .status_width_target = 36,
    .status_frame_bottom = 126,
    .target_only_text = "TARGET", .fast_track_text = "FAST",
    .ref_status_strip = true, .ref_status_col = 0, .ref_status_left = 0,
    .ref_status_right = 0, .ref_status_degree_col = 0,
    .ref_status_strip_area = {1, 1, 8, 154}, .ref_status_strip_text = {1, 2},
},
};

}  // namespace

const PanelLayout& panel_layout() { return PANEL_LAYOUTS[static_cast<int>(machine().map_layout)]; }
