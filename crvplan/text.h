// Text helpers of the formats and the card's idents.
#pragma once
#include <cctype>
#include <string>

// The text in upper case.
inline std::string upper(const std::string& text) {
  std::string out;
  for (const char c : text) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Whitespace (blanks, tabs, line ends) trimmed from both ends.
inline std::string trimmed(const std::string& text) {
  const char* space = " \t\r\n";
  const std::size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}
