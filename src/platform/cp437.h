// Code page 437, the character set of the palmtop's screen, and the UTF-8 of the hosts.
#pragma once
#include <cstdint>
#include <string>

namespace pal {

char32_t cp437_to_unicode(std::uint8_t ch);
// The code page 437 character of a Unicode code point, or -1 when there is none.
int unicode_to_cp437(char32_t code);

void append_utf8(std::string& out, char32_t code);
// Decodes the code point at `pos` and moves past it; false at the end of the text.
// A malformed byte reads as U+FFFD.
bool next_utf8(const std::string& text, std::size_t& pos, char32_t& code);

}  // namespace pal
