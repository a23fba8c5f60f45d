// Splitting an input line into whitespace-separated tokens and reading numbers from them
// without locale effects or exceptions.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lat_lon.h"

namespace crvdb {

// Tokens separated by runs of blanks or tabs.
std::vector<std::string_view> split_tokens(std::string_view line);
// The same into `tokens`, whose room is kept from line to line: no allocation per row.
void split_tokens_into(std::string_view line, std::vector<std::string_view>& tokens);

// The rest of the line from token `index` on (keeping inner blanks, as names need), or
// empty when the line has fewer tokens.
std::string_view rest_from_token(std::string_view line, std::size_t index);

// A whole token as a number; nothing when any character of it is not part of the number.
std::optional<double> parse_double(std::string_view token);
std::optional<long> parse_long(std::string_view token);

// A number field that must lie in low..high: empty when it does (and `value` holds it),
// else why not, naming the field: "elevation is not a number", "frequency -5 is out of
// range (0 to 1000000)".
std::string number_in_range(std::string_view token, std::string_view what, double low, double high,
                            double& value);

// The latitude and longitude fields of `what` the same way ("fix latitude 95 is out of
// range (-90 to 90)").
std::string position_fields(std::string_view lat_token, std::string_view lon_token, std::string_view what,
                            LatLon& pos);

}  // namespace crvdb
