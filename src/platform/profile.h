// What differs between the three builds. Each program has one constant profile, chosen
// by its entry point; code asks the profile instead of testing the build.
#pragma once
#include <cstdint>

enum class VideoLayout : std::uint8_t {
  cga_interlaced,  // 640 x 200 one bit per pixel, even rows at 0, odd rows at 2000h
  linear_95lx,     // 240 x 128 one bit per pixel, rows one after another
};

// Where map mode puts the map window and the information panel: the window's geometry is
// one table with a row per layout (map_layout.cpp), the panel's another (map mode's).
enum class MapLayout : std::uint8_t {
  wide,        // the 640 x 200 screen
  small_95lx,  // the HP 95LX's 240 x 128
};

// The font of text drawn in a graphics mode.
enum class GraphicsFont : std::uint8_t {
  bios_8x8,     // 8 x 8 cells, codes 0 to 127
  builtin_6x6,  // the 95LX's 6 x 6 cells, codes " " to "[", no double-width text
};

struct MachineProfile {
  const char* program;            // "crv100", "crv95", "crvpc"
  const char* build_tag;          // written at row 0 column 0 of the title screen
  const char* build_tag_overlay;  // written over the tag afterwards, or nullptr
  std::uint16_t text_mode;        // BIOS video mode set at start
  std::uint16_t graphics_mode;    // BIOS video mode of map mode
  int gfx_width;                  // graphics screen in pixels
  int gfx_height;
  VideoLayout video_layout;
  MapLayout map_layout;
  int video_bytes;                // size of the frame image in video memory
  GraphicsFont graphics_font;
  bool small_text_screen;         // every text mode is 40 x 16 (the 95LX)
  const char* checksum_file;      // integrity-check file of this build
  bool press_enter_underline;     // "Press ENTER" has its row of "_" above it
  bool palmtop_services;          // the palmtop BIOS (interrupt 15h) exists
  bool performance_hint;          // location mode "1" shows the "move to c:\crv" hint
  double default_aspect_ratio;    // the screen aspect ratio when CRV.MAP sets none
};

extern const MachineProfile machine_profile_100;
extern const MachineProfile machine_profile_95;
extern const MachineProfile machine_profile_pc;

// The profile of this program; machine_profile_100 until the entry point chooses.
const MachineProfile& machine();
void set_machine(const MachineProfile& profile);
