#include "tokens.h"

#include <charconv>
#include <cmath>

namespace crvdb {
namespace {
bool is_space(char c) { return c == ' ' || c == '\t'; }
}  // namespace

std::vector<std::string_view> split_tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_space(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !is_space(line[i])) ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

std::string_view rest_from_token(std::string_view line, std::size_t index) {
  std::size_t i = 0;
  for (std::size_t t = 0;; ++t) {
    while (i < line.size() && is_space(line[i])) ++i;
    if (i >= line.size()) return {};
    if (t == index) break;
    while (i < line.size() && !is_space(line[i])) ++i;
  }
  std::size_t end = line.size();
  while (end > i && is_space(line[end - 1])) --end;
  return line.substr(i, end - i);
}

std::optional<double> parse_double(std::string_view token) {
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  double value = 0.0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<long> parse_long(std::string_view token) {
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  long value = 0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

}  // namespace crvdb
