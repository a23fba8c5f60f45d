#include "db/designator.h"

#include <cstdio>

std::uint8_t opposite_designator(std::uint8_t designator) {
  int number = designator_number(designator) + 18;
  if (number > 36) number -= 36;
  int suffix = designator_suffix(designator);
  if (suffix == RUNWAY_SUFFIX_LEFT)
    suffix = RUNWAY_SUFFIX_RIGHT;
  else if (suffix == RUNWAY_SUFFIX_RIGHT)
    suffix = RUNWAY_SUFFIX_LEFT;
  return pack_designator(number, suffix);
}

std::string runway_name(std::uint8_t designator) {
  char text[8];
  std::snprintf(text, sizeof text, "%2d", designator_number(designator));
  if (text[0] == ' ') text[0] = '0';
  static constexpr const char* SUFFIX_TEXT[] = {"", "L", "R", "C"};
  return std::string(text) + SUFFIX_TEXT[designator_suffix(designator)];
}

std::optional<std::uint8_t> parse_runway_name(std::string_view text) {
  std::size_t digits = 0;
  int number = 0;
  while (digits < text.size() && digits < 2 && text[digits] >= '0' && text[digits] <= '9') {
    number = number * 10 + (text[digits] - '0');
    ++digits;
  }
  if (digits == 0 || number < 1 || number > 36) return std::nullopt;
  const std::string_view rest = text.substr(digits);
  if (rest.empty()) return pack_designator(number, RUNWAY_SUFFIX_NONE);
  if (rest.size() > 1) return std::nullopt;
  switch (rest[0]) {
    case 'L': return pack_designator(number, RUNWAY_SUFFIX_LEFT);
    case 'R': return pack_designator(number, RUNWAY_SUFFIX_RIGHT);
    case 'C': return pack_designator(number, RUNWAY_SUFFIX_CENTRE);
    default: return std::nullopt;
  }
}
