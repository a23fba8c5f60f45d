#include "places_reader.h"

#include "input_rows.h"
#include "text_fold.h"
#include "tokens.h"

namespace crvdb {
namespace {

// "12 42.3602534 -71.0582912 Boston": 0 type (10 country, 12 city, 13 town, 14 village),
// 1 lat, 2 lon, 3.. name (UTF-8, may hold blanks). Lines starting with "#" are comments.
std::string read_place_row(std::string_view text, std::vector<Place>& places, const std::optional<Region>& keep,
                           const std::string& path, std::vector<std::string_view>& t) {
  if (text.front() == '#') return {};
  split_tokens_into(text, t);
  if (t.size() < 4) return "place row has fewer than 4 fields";
  const auto type = parse_long(t[0]);
  if (!type) return "place type is not a whole number";
  LatLon pos;
  if (std::string why = position_fields(t[1], t[2], "place", pos); !why.empty()) return why;
  if ((*type != PLACE_CITY && *type != PLACE_TOWN) || (keep && !keep->contains(pos))) return {};
  std::string name = name_text(rest_from_token(text, 3));
  if (name.empty()) return {};  // a name in a script the index cannot hold
  check_room(places.size(), MAX_KEPT_ROWS, path, "cities and towns");
  places.push_back({static_cast<int>(*type), pos, std::move(name)});
  return {};
}

}  // namespace

bool read_places(const std::string& path, std::vector<Place>& places, Diagnostics& diagnostics,
                 const std::optional<Region>& keep) {
  LineReader reader;
  if (!open_input(reader, path, diagnostics)) return false;
  std::vector<std::string_view> tokens;
  // poi.dat has no end row: the rows run to the end of the file.
  return read_rows(reader, {}, diagnostics,
                   [&](long, std::string_view text) { return read_place_row(text, places, keep, path, tokens); });
}

}  // namespace crvdb
