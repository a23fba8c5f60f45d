// What every E6B screen shares: the character classes of its fields, reading a typed
// number, the message for an input it cannot use, and results that may have no value.
#pragma once
#include <cstddef>
#include <optional>

namespace e6b {

inline constexpr char DIGITS[] = "0" "\x1D" "9";
inline constexpr char SIGNED_DIGITS[] = "-" "\x1D" "- " "0" "\x1D" "9";
inline constexpr char YES_NO[] = "Y" "\x1D" "Y " "y" "\x1D" "y " "N" "\x1D" "N " "n" "\x1D" "n";
inline constexpr char DEGREE[] = "\xF8";  // code page 437
inline constexpr const char* KEYS = "Cr Esc F1";

// A typed text as a number: leading blanks skipped, the conversion stops at the first
// character that does not fit, and an empty text is 0.
double number(const char* text);

// The screen title: the prefix (nullptr for none) followed by the name.
void show_titled(const char* prefix, const char* name);

// An input the screen cannot use: the message alone on a cleared screen, then the
// Press ENTER pause.
void show_invalid(int row, int col, const char* message);

// The value printed with `conversion` (one double conversion such as "%5.0lf"); a
// formula that left its domain has no value and shows as `width` "=" instead, so that the
// line keeps its layout and nobody reads a number into it.
void value_text(char* out, std::size_t size, const char* conversion, std::optional<double> value,
                int width);

}  // namespace e6b
