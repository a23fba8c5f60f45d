// Small conversions between record fields and their host form: positions in 1/36000
// degree, and blank-padded texts without a terminator.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr double DB_UNITS_PER_DEGREE = 36000.0;

// Degrees to the nearest 1/36000 degree (halves away from zero).
std::int32_t to_db_units(double degrees);
constexpr double from_db_units(std::int32_t units) { return units / DB_UNITS_PER_DEGREE; }
// Degrees to 1/36000 degree cut toward zero, where a position is truncated rather than
// rounded (the map's view box, a relative user waypoint).
constexpr std::int32_t to_db_units_truncated(double degrees) {
  return static_cast<std::int32_t>(degrees * DB_UNITS_PER_DEGREE);
}

// Copies text into a field of `size` characters, cut or padded on the right with blanks.
void set_padded(char* field, std::size_t size, std::string_view text);

template <std::size_t N>
void set_padded(char (&field)[N], std::string_view text) {
  set_padded(field, N, text);
}

// A field's text without its trailing blanks.
std::string padded_text(const char* field, std::size_t size);

template <std::size_t N>
std::string padded_text(const char (&field)[N]) {
  return padded_text(field, N);
}
