#include "tokens.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace crvdb {
namespace {
bool is_space(char c) { return c == ' ' || c == '\t'; }
}  // namespace

std::vector<std::string_view> split_tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  split_tokens_into(line, tokens);
  return tokens;
}

void split_tokens_into(std::string_view line, std::vector<std::string_view>& tokens) {
  tokens.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_space(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !is_space(line[i])) ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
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

namespace {
std::string number_text(double v) {
  char text[32];
  std::snprintf(text, sizeof text, std::fabs(v) < 1e15 && v == std::floor(v) ? "%.0f" : "%g", v);
  return text;
}
}  // namespace

std::string number_in_range(std::string_view token, std::string_view what, double low, double high,
                            double& value) {
  const auto v = parse_double(token);
  if (!v) return std::string(what) + " is not a number";
  if (*v < low || *v > high)
    return std::string(what) + " " + number_text(*v) + " is out of range (" + number_text(low) + " to " +
           number_text(high) + ")";
  value = *v;
  return {};
}

std::string position_fields(std::string_view lat_token, std::string_view lon_token, std::string_view what,
                            LatLon& pos) {
  const std::string prefix = what.empty() ? std::string() : std::string(what) + " ";
  std::string why = number_in_range(lat_token, prefix + "latitude", -90.0, 90.0, pos.lat);
  if (why.empty()) why = number_in_range(lon_token, prefix + "longitude", -180.0, 180.0, pos.lon);
  return why;
}

}  // namespace crvdb
