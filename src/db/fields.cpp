#include "db/fields.h"

#include <cmath>

std::int32_t to_db_units(double degrees) {
  return static_cast<std::int32_t>(std::lround(degrees * DB_UNITS_PER_DEGREE));
}

void set_padded(char* field, std::size_t size, std::string_view text) {
  for (std::size_t i = 0; i < size; ++i) field[i] = i < text.size() ? text[i] : ' ';
}

std::string padded_text(const char* field, std::size_t size) {
  std::size_t n = size;
  while (n > 0 && (field[n - 1] == ' ' || field[n - 1] == '\0')) --n;
  return std::string(field, n);
}
