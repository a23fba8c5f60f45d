// Runway designators packed in one byte: the low 6 bits hold the runway number (1 to 36),
// the top 2 bits the suffix (0 none, 1 "L", 2 "R", 3 "C").
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

constexpr int RUNWAY_SUFFIX_NONE = 0;
constexpr int RUNWAY_SUFFIX_LEFT = 1;
constexpr int RUNWAY_SUFFIX_RIGHT = 2;
constexpr int RUNWAY_SUFFIX_CENTRE = 3;

constexpr std::uint8_t pack_designator(int number, int suffix) {
  return static_cast<std::uint8_t>(((suffix & 3) << 6) | (number & 0x3F));
}
constexpr int designator_number(std::uint8_t designator) { return designator & 0x3F; }
constexpr int designator_suffix(std::uint8_t designator) { return designator >> 6; }

// The other end of the same runway: number + 18, less 36 when the sum exceeds 36, with
// "L" and "R" exchanged and "C" kept (09L pairs with 27R; 18 pairs with 36 and back).
std::uint8_t opposite_designator(std::uint8_t designator);

// The name of the designator's own end: the number with "%2d", a leading blank made "0",
// then the suffix letter ("09L", "27", "18C").
std::string runway_name(std::uint8_t designator);

// Reads a runway end's name as published: one or two digits 1 to 36, optionally followed
// by L, R or C ("9", "09", "27R"). Anything else (a helipad "H1", a true-north "02T", a
// water runway "18W") has no packed form and gives nothing.
std::optional<std::uint8_t> parse_runway_name(std::string_view text);
