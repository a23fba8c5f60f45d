#include "platform/profile.h"

const MachineProfile machine_profile_100 = {
    .program = "crv100",
    .build_tag = "HP100-",
    .build_tag_overlay = nullptr,
    .text_mode = 7,
    .graphics_mode = 6,
    .gfx_width = 640,
    .gfx_height = 200,
    .video_layout = VideoLayout::cga_interlaced,
    .map_layout = MapLayout::wide,
    .video_bytes = 16384,
    .graphics_font = GraphicsFont::bios_8x8,
    .small_text_screen = false,
    .checksum_file = "chk100.db",
    .press_enter_underline = true,
    .palmtop_services = true,
    .performance_hint = true,
    .default_aspect_ratio = 0.83,
};

const MachineProfile machine_profile_95 = {
    .program = "crv95",
    .build_tag = "HP95-",
    .build_tag_overlay = nullptr,
    .text_mode = 7,
    .graphics_mode = 0x20,
    .gfx_width = 240,
    .gfx_height = 128,
    .video_layout = VideoLayout::linear_95lx,
    .map_layout = MapLayout::small_95lx,
    .video_bytes = 3840,
    .graphics_font = GraphicsFont::builtin_6x6,
    .small_text_screen = true,
    .checksum_file = "chk95.db",
    .press_enter_underline = true,
    .palmtop_services = true,
    .performance_hint = true,
    .default_aspect_ratio = 1.27,
};

const MachineProfile machine_profile_pc = {
    .program = "crvpc",
    .build_tag = "HP100-",
    .build_tag_overlay = "PC---",
    .text_mode = 0,
    .graphics_mode = 6,
    .gfx_width = 640,
    .gfx_height = 200,
    .video_layout = VideoLayout::cga_interlaced,
    .map_layout = MapLayout::wide,
    .video_bytes = 16384,
    .graphics_font = GraphicsFont::bios_8x8,
    .small_text_screen = false,
    .checksum_file = "chkpc.db",
    .press_enter_underline = false,
    .palmtop_services = false,
    .performance_hint = false,
    .default_aspect_ratio = 0.425,
};

namespace {
const MachineProfile* current_profile = &machine_profile_100;
}

const MachineProfile& machine() { return *current_profile; }
void set_machine(const MachineProfile& profile) { current_profile = &profile; }
