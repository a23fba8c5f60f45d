// The region of the text screen that every screen of the system is laid out in, whatever
// the size of the video mode: what the front-ends show and the transcript records.
#pragma once
#include <string>

namespace pal {

constexpr int SHOWN_TEXT_COLUMNS = 40;
constexpr int SHOWN_TEXT_ROWS = 16;

// The text region as UTF-8 lines without trailing blanks and without the blank rows at
// the bottom; empty in a graphics mode. What a front-end leaves readable after the
// program ends on a message (a missing data file).
std::string text_left_on_screen();

}  // namespace pal
