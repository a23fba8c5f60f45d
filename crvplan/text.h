// Text helpers of the formats and the card's idents.
#pragma once
#include <string>

// Whitespace (blanks, tabs, line ends) trimmed from both ends.
inline std::string trimmed(const std::string& text) {
  const char* space = " \t\r\n";
  const std::size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}
