#include "fix_reader.h"

#include "text_fold.h"
#include "tokens.h"
#include "xplane_file.h"

namespace crvdb {
namespace {

// Every version is read: 600 and the first three columns of 1101 and 1200 are the same.
constexpr XPlaneFormat FIX_FORMAT{.name = "fix.dat"};

// " 42.35111111  -70.99000000 BOSOX": 0 lat, 1 lon, 2 ident (1 to 5 characters); 1101
// and 1200 add 3 terminal area ("ENRT" or an airport), 4 ICAO region, 5 waypoint type,
// and 1200 6.. a name.
std::string read_fix_row(std::string_view text, FixData& data, const std::optional<Region>& keep,
                         const std::string& path, std::vector<std::string_view>& t) {
  split_tokens_into(text, t);
  if (t.size() < 3) return "fix row has fewer than 3 fields";
  LatLon pos;
  if (std::string why = position_fields(t[0], t[1], "fix", pos); !why.empty()) return why;
  const std::string ident = ident_text(t[2]);
  if (ident.empty() || ident.size() > 5) return "fix ident is not 1 to 5 letters or digits";
  const bool marked_enroute = data.version >= 1100 && t.size() >= 4 && t[3] == "ENRT";
  if (marked_enroute && t.size() >= 5) {
    check_room(data.enroute.size(), MAX_KEPT_ROWS, path, "enroute fixes");
    data.enroute.push_back({ident, ident_text(t[4]), NAMED_POINT_FIX, pos});
  }
  if (keep && !keep->contains(pos)) return {};
  check_room(data.rows.size(), MAX_KEPT_ROWS, path, "fixes");
  data.rows.push_back({pos, ident, marked_enroute});
  return {};
}

}  // namespace

bool read_fix(const std::string& path, FixData& data, Diagnostics& diagnostics,
              const std::optional<Region>& keep) {
  std::vector<std::string_view> tokens;
  return read_xplane_file(path, FIX_FORMAT, data.version, data.cycle, diagnostics,
                          [&](long, std::string_view text) { return read_fix_row(text, data, keep, path, tokens); });
}

}  // namespace crvdb
