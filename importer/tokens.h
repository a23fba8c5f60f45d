// Splitting an input line into whitespace-separated tokens and reading numbers from them
// without locale effects or exceptions.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace crvdb {

// Tokens separated by runs of blanks or tabs.
std::vector<std::string_view> split_tokens(std::string_view line);

// The rest of the line from token `index` on (keeping inner blanks, as names need), or
// empty when the line has fewer tokens.
std::string_view rest_from_token(std::string_view line, std::size_t index);

// A whole token as a number; nothing when any character of it is not part of the number.
std::optional<double> parse_double(std::string_view token);
std::optional<long> parse_long(std::string_view token);

}  // namespace crvdb
