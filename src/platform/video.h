// The BIOS video service (interrupt 10h) of the virtual palmtop and the screen memory
// behind it: the text screen as cells of character and attribute, a cursor with shape
// and position, and in a graphics mode the frame image in the profile's video layout.
#pragma once
#include <cstdint>

namespace pal {

struct TextCell {
  std::uint8_t ch;    // code page 437
  std::uint8_t attr;  // BIOS attribute byte
};

constexpr std::uint8_t ATTR_NORMAL = 0x07;

// Function 0: sets the mode and clears the screen; the cursor goes home. Modes 4 to 6 and
// 20h (the 95LX) are graphics modes.
void video_set_mode(std::uint16_t mode);
// Function 0Fh: mode, columns, active page.
void video_get_state(std::uint16_t& mode, std::uint16_t& columns, std::uint16_t& page);

std::uint16_t video_mode();
bool video_is_graphics();
int video_columns();
int video_rows();

// Function 1: cursor start and end scan lines; a start line with bit 5 set hides it.
void video_set_cursor_shape(std::uint8_t start_line, std::uint8_t end_line);
bool video_cursor_visible();
// Functions 2 and 3.
void video_set_cursor(int row, int col);
void video_get_cursor(int& row, int& col);

// Function 9: character and attribute at the cursor, count times; the cursor stays.
void video_write_char_attr(std::uint8_t ch, std::uint8_t attr, int count);
// Function 0Eh: teletype output at the cursor. CR, LF, BS and BEL act as on the BIOS;
// text wraps at the right edge and scrolls at the bottom. In a graphics mode the glyph
// replaces its cell of video memory at text row x 8, column x the font's advance (8; the
// 95LX's 6 x 6 font 6), and the text is told to the text trace.
void video_teletype(std::uint8_t ch);

// The cell at (row, col) of the text screen; outside the screen a blank.
TextCell video_cell(int row, int col);

// Video memory of the graphics modes, in the profile's layout; video_memory() is for
// writing it, video_memory_bytes() for reading it.
std::uint8_t* video_memory();
const std::uint8_t* video_memory_bytes();
int video_memory_size();
// Reads one pixel (1 = lit) of the graphics screen from video memory.
bool video_pixel(int x, int y);

// Counts every change of the screen, so that a front-end redraws only when it moved.
std::uint64_t video_generation();
// Called after a direct write into video_memory().
void video_memory_touched();
// The same for a write that replaced every pixel of a rectangle (inclusive, in pixels):
// in a graphics mode the teletype text of the cells it covers is gone from the text screen,
// as it is from the picture, so a snap's rows hold only text still to be seen.
void video_memory_rewritten(int top, int left, int bottom, int right);

}  // namespace pal
