// The graphics primitives of map mode: an off-screen frame image in the layout of the
// machine's video memory, a clip window with one save slot per drawing context, bitmap
// symbols with three draw modes, text in graphics, clipped lines and elliptical arcs.
// Everything that draws on the graphics screen (the map, the panel, airspace, reference
// lines, the plan view, the keyboard handler's echo) draws through these calls; nothing
// writes video memory except gfx_present and gfx_present_rect.
//
// This library uses the platform alone, so that every room above it may draw.
#pragma once
#include <cstdint>

// A symbol: height rows of width (1 to 16) columns; in a row word bit 15 is the leftmost
// column. Drawn centred: the top-left pixel is at (row - height / 2, col - width / 2).
struct Bitmap {
  std::uint16_t height;
  std::uint16_t width;
  std::uint16_t rows[16];
};

// The symbol table.
extern const Bitmap SYM_DOT;             // other map points, arcs too small to draw
extern const Bitmap SYM_CROSS;           // user waypoints
extern const Bitmap SYM_HEXAGON;         // VOR
extern const Bitmap SYM_FRAMED_HEXAGON;  // VOR/DME
extern const Bitmap SYM_TWIN;            // VORTAC
extern const Bitmap SYM_DIAMOND;         // NDB and LOM
extern const Bitmap SYM_FRAMED_CHEQUER;  // NDB/DME
extern const Bitmap SYM_DIAMOND_RING;    // airports of type 18
extern const Bitmap SYM_CIRCLE;          // airports of type 19
extern const Bitmap SYM_TEE;             // airports of type 32
extern const Bitmap SYM_TRIANGLE_UP;     // intersections
extern const Bitmap SYM_AIRPLANE;        // own aircraft; the panel's CDI marker
extern const Bitmap SYM_TRIANGLE_DOWN;   // compass pointer

// Draw modes of bitmaps and text.
constexpr std::int16_t GFX_ERASE = 0;   // clear the image bits under the set symbol bits
constexpr std::int16_t GFX_DRAW = 1;    // set the symbol bits (any mode but 0 and 2)
constexpr std::int16_t GFX_OPAQUE = 2;  // clear the symbol's rectangle, then draw

// The clip window, inclusive bounds in pixels. Callers set it directly before drawing.
struct ClipWindow {
  std::int16_t clip_top;
  std::int16_t clip_left;
  std::int16_t clip_bottom;
  std::int16_t clip_right;
};
extern ClipWindow clip_window;

// The whole graphics screen of this machine, and its map window (beside the panel).
ClipWindow gfx_full_screen();
ClipWindow gfx_map_window();
void gfx_set_clip(const ClipWindow& window);

// 0 while the main loop draws, 1 while the keyboard handler runs (it sets and clears it).
extern std::int16_t gfx_context;

// The screen aspect ratio of the map view (vertical pixels per horizontal pixel of the
// same length), which gfx_arc uses for its vertical radius. The map view sets it.
extern double gfx_aspect_ratio;

// The frame image: machine().video_bytes bytes in the machine's video layout.
std::uint8_t* gfx_frame_image();

void gfx_present();
void gfx_present_rect(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right);
void gfx_clear_rect(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right);
void gfx_save_clip();
void gfx_restore_clip();

void gfx_draw_bitmap(const Bitmap& bitmap, std::int16_t row, std::int16_t col, std::int16_t mode);
void gfx_draw_char(char ch, std::int16_t row, std::int16_t col, std::int16_t mode);
void gfx_draw_char_wide(char ch, std::int16_t row, std::int16_t col, std::int16_t mode);
// Draws text up to its terminator or max_chars, the first character centred on
// (row, col), each next one a cell further right.
void gfx_draw_text(const char* text, std::int16_t max_chars, std::int16_t row, std::int16_t col,
                   std::int16_t mode);
void gfx_draw_text_wide(const char* text, std::int16_t max_chars, std::int16_t row,
                        std::int16_t col, std::int16_t mode);
// A clipped straight line; both end points are drawn; pixels are always set.
void gfx_line(std::int16_t row1, std::int16_t col1, std::int16_t row2, std::int16_t col2,
              std::int16_t mode);
// A clipped elliptical arc clockwise from start_brg to end_brg (bearings in degrees, up_brg
// the bearing at the top of the screen); equal bearings draw the whole ellipse.
void gfx_arc(std::int16_t row, std::int16_t col, std::int16_t radius, double start_brg,
             double end_brg, double up_brg);
