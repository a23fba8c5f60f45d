#include "places_reader.h"

#include "line_reader.h"
#include "text_fold.h"
#include "tokens.h"

namespace crvdb {

// "12 42.3602534 -71.0582912 Boston": 0 type (10 country, 12 city, 13 town, 14 village),
// 1 lat, 2 lon, 3.. name (UTF-8, may hold blanks). Lines starting with "#" are comments.
bool read_places(const std::string& path, std::vector<Place>& places, Diagnostics& diagnostics) {
  LineReader reader;
  if (!reader.open(path)) {
    diagnostics.error(path + ": cannot be opened");
    return false;
  }
  std::string line;
  while (reader.next(line)) {
    const std::string_view text = trim(line);
    if (text.empty() || text.front() == '#') continue;
    const auto t = split_tokens(text);
    if (t.size() < 4) {
      diagnostics.malformed(path, reader.line_number(), "place row has fewer than 4 fields");
      continue;
    }
    const auto type = parse_long(t[0]);
    const auto lat = parse_double(t[1]);
    const auto lon = parse_double(t[2]);
    if (!type || !lat || !lon || !valid_position(*lat, *lon)) {
      diagnostics.malformed(path, reader.line_number(), "place type or position is not valid");
      continue;
    }
    if (*type != PLACE_CITY && *type != PLACE_TOWN) continue;
    std::string name = name_text(rest_from_token(text, 3));
    if (name.empty()) continue;  // a name in a script the index cannot hold
    places.push_back({static_cast<int>(*type), {*lat, *lon}, std::move(name)});
  }
  if (reader.error()) {
    diagnostics.error(path + ": read error or truncated compressed file after line " +
                      std::to_string(reader.line_number()));
    return false;
  }
  return true;
}

}  // namespace crvdb
